// bench divide FEN DEPTH: the leaf count below each legal move, the standard way to find
// a move-generation fault by comparing with another count.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BenchCommand.h"
#include "EngineSetup.h"
#include "stilb/fen.h"
#include "stilb/movegen.h"
#include "stilb/notation.h"
#include "stilb/perft.h"

namespace {

int RunDivide(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: bench divide FEN DEPTH\n");
    return 2;
  }
  const auto pos = std::make_unique<Position>();
  if (!ReadBenchPosition(*pos, args[0])) {
    return 1;
  }
  const int depth = std::atoi(args[1].c_str());
  std::printf("%s\n", PositionToFen(*pos).c_str());
  MoveList list;
  GenerateAllMoves(list, *pos);
  uint64_t total = 0;
  for (int i = 0; i < list.count; ++i) {
    const Move move = list.moves[i].move;
    const std::string san = MoveToSanText(move, *pos);
    if (!DoMove(*pos, move)) {
      continue;
    }
    const uint64_t leaves = Perft(*pos, depth - 1);
    UndoMove(*pos);
    total += leaves;
    std::printf("%s %s %llu\n", MoveToCoordinateText(move).c_str(), san.c_str(),
                static_cast<unsigned long long>(leaves));
  }
  std::printf("total %llu\n", static_cast<unsigned long long>(total));
  return 0;
}

const BenchCommand command("divide", "FEN DEPTH", RunDivide);

}  // namespace
