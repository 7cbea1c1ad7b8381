// bench divide FEN DEPTH: the leaf count below each legal move, the standard way to find
// a move-generation fault by comparing with another count.

#include <cstdio>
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
  int depth = 0;
  if (!ReadBenchPosition(*pos, args[0]) || !ReadBenchDepth(args[1], depth)) {
    return 1;
  }
  std::printf("%s\n", PositionToFen(*pos).c_str());
  MoveList list;
  GenerateAllMoves(list, *pos);
  for (int i = 0; i < list.count; ++i) {
    const Move move = list.moves[i].move;
    const std::string san = MoveToSanText(move, *pos);
    if (!DoMove(*pos, move)) {
      continue;
    }
    const uint64_t leaves = Perft(*pos, depth - 1);
    UndoMove(*pos);
    std::printf("%s %s %llu\n", MoveToCoordinateText(move).c_str(), san.c_str(),
                static_cast<unsigned long long>(leaves));
  }
  return 0;
}

const BenchCommand command("divide", "FEN DEPTH", RunDivide);

}  // namespace
