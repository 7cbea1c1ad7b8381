// bench eval [SECONDS] [DEPTH]: evaluation calls per second on a fixed set of middlegame
// positions, and the pawn cache's hit rate over a search-like walk that evaluates every
// node of a tree of the given depth from each of them.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchCommand.h"
#include "EngineSetup.h"
#include "stilb/evaluation.h"
#include "stilb/movegen.h"
#include "stilb/pawnstructure.h"

namespace {

// The same eight positions feed both the timed loop and the walk; if any one fails to parse,
// RunEval stops and returns 1 before measuring anything.
constexpr const char* kMiddlegames[] = {
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -",
    "r1bq1rk1/pp3ppp/2nbpn2/3p4/2PP4/2NBPN2/PP3PPP/R1BQ1RK1 w - -",
    "2rq1rk1/pb1nbppp/1p2pn2/2pp4/2PP4/1PN1PN2/PB2BPPP/2RQ1RK1 w - -",
    "r1b2rk1/2q1bppp/p2ppn2/1p6/3NP3/1BN1B3/PPP2PPP/R2Q1RK1 b - -",
    "rnbq1rk1/pp2ppbp/3p1np1/2p5/2PP4/2N2NP1/PP2PPBP/R1BQ1RK1 b - -",
    "r2qr1k1/1b1nbppp/p2p1n2/1p2p3/3PP3/1BP2N1P/PP1N1PP1/R1BQR1K1 w - -",
};

// Passed as both bounds of the symmetric window, -kWide and kWide, to every evaluation call in the
// timed loop and in the walk alike.
constexpr int32_t kWide = 50000;

// Totals gathered over the walks from all positions; the checksum adds up every evaluation so that
// their results reach the printed line.
struct WalkCounts {
  uint64_t nodes = 0;
  uint64_t hits = 0;
  int64_t checksum = 0;
};

// Marks every entry as not built, so the walk's hit rate starts from an empty cache and not from
// the one the timed loop filled.
void ForgetPawnCache() {
  for (PawnEntry& entry : g_pawnEntries) {
    entry.built = false;
  }
}

// Every node is evaluated as a search would at a leaf, moves made and taken back in place.
void Walk(Position& pos, int depth, std::vector<MoveList>& lists, WalkCounts& counts) {
  // The cache is asked before this node is evaluated, so a hit counts only structures stored by
  // earlier nodes, never by this node's own evaluation.
  counts.hits += PawnCacheHolds(pos.m_pawnHash) ? 1 : 0;
  counts.checksum += EvaluatePosition(pos, -kWide, kWide);
  ++counts.nodes;
  if (depth == 0) {
    return;
  }
  // Each level uses the list for its remaining depth, so a child's move generation never
  // overwrites the list its parent is still looping over; lists needs depth + 1 entries.
  MoveList& list = lists[depth];
  GenerateAllMoves(list, pos);
  for (int i = 0; i < list.count; ++i) {
    // Only moves for which DoMove returns 1 are walked and then undone.
    if (DoMove(pos, list.moves[i].move) == 1) {
      Walk(pos, depth - 1, lists, counts);
      UndoMove(pos);
    }
  }
}

int RunEval(const std::vector<std::string>& args) {
  if (args.size() > 2) {
    std::fprintf(stderr, "usage: bench eval [SECONDS] [DEPTH]\n");
    return 2;
  }
  // Defaults are 2 seconds and depth 4; atof and atoi give 0 for text that is not a number, which
  // the check below rejects for SECONDS but accepts as DEPTH 0.
  const double seconds = args.empty() ? 2.0 : std::atof(args[0].c_str());
  const int depth = args.size() < 2 ? 4 : std::atoi(args[1].c_str());
  if (!(seconds > 0) || depth < 0 || depth > 8) {
    std::fprintf(stderr, "bench eval: SECONDS must be positive and DEPTH 0 to 8\n");
    return 2;
  }
  std::vector<std::unique_ptr<Position>> positions;
  for (const char* text : kMiddlegames) {
    positions.push_back(std::make_unique<Position>());
    if (!ReadBenchPosition(*positions.back(), text)) {
      return 1;
    }
  }

  // Fixed positions: after the first round every pawn structure is cached.
  uint64_t calls = 0;
  int64_t checksum = 0;
  const double start = BenchSeconds();
  double elapsed = 0;
  while (elapsed < seconds) {
    // The clock is read only after each batch of 10000 rounds (80000 calls with eight positions),
    // so a run can pass SECONDS by up to one batch; the rate uses the measured time.
    for (int round = 0; round < 10000; ++round) {
      for (const auto& pos : positions) {
        checksum += EvaluatePosition(*pos, -kWide, kWide);
      }
    }
    calls += 10000 * positions.size();
    elapsed = BenchSeconds() - start;
  }
  std::printf(
      "eval: %zu middlegame positions, %llu calls in %.3f s (%.0f calls/s, checksum %lld)\n",
      positions.size(), static_cast<unsigned long long>(calls), elapsed,
      static_cast<double>(calls) / elapsed, static_cast<long long>(checksum));

  ForgetPawnCache();
  std::vector<MoveList> lists(depth + 1);
  WalkCounts counts;
  const double walkStart = BenchSeconds();
  for (const auto& pos : positions) {
    Walk(*pos, depth, lists, counts);
  }
  const double walkSeconds = BenchSeconds() - walkStart;
  std::printf(
      "eval walk depth %d: %llu nodes evaluated in %.3f s (%.0f nodes/s with move making), "
      "pawn cache hits %llu (%.1f%%, checksum %lld)\n",
      depth, static_cast<unsigned long long>(counts.nodes), walkSeconds,
      static_cast<double>(counts.nodes) / walkSeconds, static_cast<unsigned long long>(counts.hits),
      100.0 * static_cast<double>(counts.hits) / static_cast<double>(counts.nodes),
      static_cast<long long>(counts.checksum));
  return 0;
}

const BenchCommand command("eval", "[SECONDS] [DEPTH]", RunEval);

}  // namespace
