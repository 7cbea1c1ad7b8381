// bench search-suite: the search on a fixed set of middlegame and endgame positions.
//  - With the game's limits (2000 ms of processor time): the depth reached and the nodes
//    per second.
//  - To a fixed depth from an empty table: nodes and time, the same nodes on every run,
//    so that later changes to the search can be compared fairly.
//  - The cost of watching the clock: the fixed-depth set again with a time limit that is
//    never reached, the clock read every 1024 nodes (as the engine does) and at every node.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "BenchCommand.h"
#include "EngineSetup.h"
#include "SearchSetup.h"
#include "stilb/searchlimits.h"
#include "stilb/think.h"

namespace {

struct SuitePosition {
  const char* name;
  const char* fen;
  int depth;  // of the fixed-depth search
};

// clang-format off
constexpr SuitePosition SUITE[] = {
    {"italian-pins",     "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 9},
    {"kiwipete",         "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 8},
    {"two-knights",      "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", 9},
    {"semi-slav",        "r1bq1rk1/pp3ppp/2nbpn2/3p4/2PP4/2NBPN2/PP3PPP/R1BQ1RK1 w - - 0 8", 10},
    {"hedgehog",         "2rq1rk1/pb1nbppp/1p2pn2/2pp4/2PP4/1PN1PN2/PB2BPPP/2RQ1RK1 w - - 0 11", 9},
    {"najdorf",          "r1b2rk1/2q1bppp/p2ppn2/1p6/3NP3/1BN1B3/PPP2PPP/R2Q1RK1 b - - 0 11", 10},
    {"kings-indian",     "rnbq1rk1/pp2ppbp/3p1np1/2p5/2PP4/2N2NP1/PP2PPBP/R1BQ1RK1 b - - 0 7", 9},
    {"ruy-closed",       "r2qr1k1/1b1nbppp/p2p1n2/1p2p3/3PP3/1BP2N1P/PP1N1PP1/R1BQR1K1 w - - 0 13", 9},
    {"colle",            "r1bqk2r/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQK2R w KQkq - 0 7", 9},
    {"queens-gambit",    "r2q1rk1/pp1nbppp/2p1pn2/3p4/2PP1B2/2NBPN2/PP3PPP/R2Q1RK1 w - - 0 10", 9},
    {"opposite-castles", "2kr3r/ppp2ppp/2n1bn2/2b1p3/4P3/2NP1N2/PPP1BPPP/R1B2RK1 w - - 4 10", 10},
    {"giuoco",           "r1b1k2r/ppppqppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQK2R w KQkq - 1 6", 9},
    {"slav-gambit",      "rn1qkb1r/pp2pppp/2p2n2/5b2/P1pP4/2N2N2/1P2PPPP/R1BQKB1R w KQkq - 1 6", 10},
    {"caro-kann",        "r3kb1r/pp1n1ppp/2p1pn2/q4b2/2BP4/2N1PN2/PP3PPP/R1BQ1RK1 w kq - 2 9", 9},
    {"rook-pawns",       "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 12},
    {"pawn-opposition",  "8/8/4k3/3p4/3P4/4K3/8/8 w - - 0 1", 20},
    {"rook-vs-pawns",    "6k1/5pp1/7p/8/8/7P/5PP1/3R2K1 w - - 0 1", 12},
    {"rook-ending",      "2r3k1/5pp1/7p/8/3R4/7P/5PP1/6K1 w - - 0 1", 13},
    {"king-and-pawn",    "8/8/3k4/8/2PK4/8/8/8 w - - 0 1", 18},
    {"pawn-race",        "8/pp3k2/2p2p2/5P2/1P4P1/P7/5K2/8 w - - 0 1", 13},
    {"bishop-knight",    "2b3k1/5pp1/p6p/1p6/8/1P3NP1/P4P1P/6K1 w - - 0 30", 11},
    {"locked-pawns",     "8/8/1p2k1p1/p1p1p2p/P1P1P2P/1P2K1P1/8/8 w - - 0 40", 20},
    {"rook-and-pawns",   "4r1k1/pp3pp1/2p4p/8/3P4/2P3P1/P4P1P/1R4K1 w - - 0 25", 12},
    {"queen-ending",     "8/2k5/8/4q3/8/8/3Q4/3K4 w - - 0 1", 10},
};
// clang-format on

// Sends standard output to a temporary file while it lives; Text() reads it back.
class StdoutToFile {
 public:
  StdoutToFile() : m_file(std::tmpfile()) {
    std::fflush(stdout);
    m_saved = dup(STDOUT_FILENO);
    dup2(fileno(m_file), STDOUT_FILENO);
  }
  ~StdoutToFile() {
    Restore();
    std::fclose(m_file);
  }
  StdoutToFile(const StdoutToFile&) = delete;
  StdoutToFile& operator=(const StdoutToFile&) = delete;

  std::string Text() {
    Restore();
    std::string text;
    std::rewind(m_file);
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, m_file)) > 0) {
      text.append(chunk, n);
    }
    return text;
  }

 private:
  void Restore() {
    if (m_saved >= 0) {
      std::fflush(stdout);
      dup2(m_saved, STDOUT_FILENO);
      close(m_saved);
      m_saved = -1;
    }
  }

  std::FILE* m_file;
  int m_saved = -1;
};

// The depth of the last iteration line printed (" %2d" at the start of the line).
int LastIterationDepth(const std::string& output) {
  int depth = 0;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) {
      end = output.size();
    }
    const std::string line = output.substr(start, end - start);
    if (line.size() > 3 && line[0] == ' ' && line[2] >= '0' && line[2] <= '9' && line[3] == ' ') {
      depth = std::atoi(line.c_str());
    }
    start = end + 1;
  }
  return depth;
}

struct SearchRun {
  uint64_t nodes = 0;
  double seconds = 0;  // processor time
  int depth = 0;
  std::string move;
};

SearchRun RunGameSearch(const SuitePosition& entry) {
  const auto pos = std::make_unique<Position>();
  ReadBenchPosition(*pos, entry.fen);
  const auto search = NewBenchSearch();
  SearchRun run;
  std::string san;
  StdoutToFile quiet;
  const int64_t start = ThreadCpuNanoseconds();
  ThinkBestMove(run.move, *search, *pos, san);
  run.seconds = static_cast<double>(ThreadCpuNanoseconds() - start) / 1e9;
  run.nodes = search->m_nodes;
  run.depth = LastIterationDepth(quiet.Text());
  return run;
}

SearchRun RunFixedDepth(Search& search, const SuitePosition& entry, int32_t timeMs,
                        uint64_t timeCheckMask) {
  const auto pos = std::make_unique<Position>();
  ReadBenchPosition(*pos, entry.fen);
  SearchLimits limits;
  limits.depth = entry.depth;
  limits.timeMs = timeMs;
  search.m_timeCheckMask = timeCheckMask;
  SearchRun run;
  std::string san;
  StdoutToFile quiet;
  const int64_t start = ThreadCpuNanoseconds();
  ThinkWithLimits(run.move, search, *pos, san, limits);
  run.seconds = static_cast<double>(ThreadCpuNanoseconds() - start) / 1e9;
  run.nodes = search.m_nodes;
  run.depth = entry.depth;
  search.m_timeCheckMask = TIME_CHECK_MASK;
  return run;
}

double Rate(uint64_t nodes, double seconds) {
  return seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0;
}

struct Totals {
  uint64_t nodes = 0;
  double seconds = 0;
  int depths = 0;

  void Add(const SearchRun& run) {
    nodes += run.nodes;
    seconds += run.seconds;
    depths += run.depth;
  }
};

// The fixed-depth set once more with a time limit that no search reaches, so that only
// the cost of reading the clock differs; returns the processor time of the faster of two
// runs of the set.
double TimeFixedSet(Search& search, int32_t timeMs, uint64_t timeCheckMask) {
  double fastest = 0;
  for (int round = 0; round < 2; ++round) {
    Totals totals;
    for (const SuitePosition& entry : SUITE) {
      totals.Add(RunFixedDepth(search, entry, timeMs, timeCheckMask));
    }
    fastest = round == 0 ? totals.seconds : std::min(fastest, totals.seconds);
  }
  return fastest;
}

int RunSearchSuite(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: bench search-suite\n");
    return 2;
  }
  const int count = static_cast<int>(std::size(SUITE));
  const auto search = NewBenchSearch();
  std::printf("%d positions; processor time of the searching thread\n\n", count);
  std::printf("%-17s | %-33s | %s\n", "", "game limits (2000 ms)", "fixed depth, empty table");
  std::printf("%-17s | %5s %12s %10s %-5s | %5s %12s %8s %10s %-5s\n", "position", "depth", "nodes",
              "nodes/s", "move", "depth", "nodes", "seconds", "nodes/s", "move");
  Totals game;
  Totals fixed;
  for (const SuitePosition& entry : SUITE) {
    const SearchRun g = RunGameSearch(entry);
    const SearchRun f = RunFixedDepth(*search, entry, 0, TIME_CHECK_MASK);
    game.Add(g);
    fixed.Add(f);
    std::printf("%-17s | %5d %12llu %10.0f %-5s | %5d %12llu %8.3f %10.0f %-5s\n", entry.name,
                g.depth, static_cast<unsigned long long>(g.nodes), Rate(g.nodes, g.seconds),
                g.move.c_str(), f.depth, static_cast<unsigned long long>(f.nodes), f.seconds,
                Rate(f.nodes, f.seconds), f.move.c_str());
    std::fflush(stdout);
  }
  std::printf("\ngame limits: %llu nodes in %.3f s, %.0f nodes/s, mean depth %.1f\n",
              static_cast<unsigned long long>(game.nodes), game.seconds,
              Rate(game.nodes, game.seconds), static_cast<double>(game.depths) / count);
  std::printf("fixed depth: %llu nodes in %.3f s, %.0f nodes/s\n",
              static_cast<unsigned long long>(fixed.nodes), fixed.seconds,
              Rate(fixed.nodes, fixed.seconds));

  // A limit far beyond any of these searches: the clock is read but never stops one.
  const int32_t unreachedMs = 1000000000;
  const double noClock = TimeFixedSet(*search, 0, TIME_CHECK_MASK);
  const double everyNth = TimeFixedSet(*search, unreachedMs, TIME_CHECK_MASK);
  const double everyNode = TimeFixedSet(*search, unreachedMs, 0);
  std::printf(
      "\ntime check, fixed-depth set: no clock %.3f s; clock every %llu nodes %.3f s "
      "(%+.1f%%); clock at every node %.3f s (%+.1f%%)\n",
      noClock, static_cast<unsigned long long>(TIME_CHECK_MASK + 1), everyNth,
      100.0 * (everyNth / noClock - 1.0), everyNode, 100.0 * (everyNode / noClock - 1.0));
  return 0;
}

const BenchCommand command("search-suite", "", RunSearchSuite);

}  // namespace
