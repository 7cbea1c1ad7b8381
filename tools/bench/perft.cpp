// bench perft FEN DEPTH: the leaf count of one position and how fast it was reached.

#include "stilb/perft.h"

#include <cstdio>
#include <memory>

#include "BenchCommand.h"
#include "EngineSetup.h"
#include "stilb/fen.h"

namespace {

int RunPerft(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: bench perft FEN DEPTH\n");
    return 2;
  }
  const auto pos = std::make_unique<Position>();
  int depth = 0;
  // A FEN or depth that cannot be read exits with 1, which keeps it apart from the
  // wrong-argument-count exit code 2.
  if (!ReadBenchPosition(*pos, args[0]) || !ReadBenchDepth(args[1], depth)) {
    return 1;
  }
  const double start = BenchSeconds();
  const uint64_t leaves = Perft(*pos, depth);
  const double seconds = BenchSeconds() - start;
  // A run too short for the clock to measure reports 0 leaves/s and does not divide by zero.
  std::printf("perft %d: %llu leaves in %.3f s (%.0f leaves/s)\n", depth,
              static_cast<unsigned long long>(leaves), seconds,
              seconds > 0 ? static_cast<double>(leaves) / seconds : 0.0);
  return 0;
}

const BenchCommand command("perft", "FEN DEPTH", RunPerft);

}  // namespace
