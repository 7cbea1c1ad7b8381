// bench search FEN DEPTH: a fixed-depth search from an empty table, with the engine's
// console lines, then its best move, score, nodes and time.

#include <cstdio>
#include <memory>

#include "BenchCommand.h"
#include "EngineSetup.h"
#include "SearchSetup.h"
#include "stilb/think.h"

namespace {

int RunSearch(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: bench search FEN DEPTH\n");
    return 2;
  }
  const auto pos = std::make_unique<Position>();
  if (!ReadBenchPosition(*pos, args[0])) {
    return 1;
  }
  int depth = 0;
  if (!ReadBenchDepth(args[1], depth)) {
    return 2;
  }
  const auto search = NewBenchSearch();
  std::string moveText;
  std::string san;
  SearchLimits limits;
  limits.depth = depth;
  const double start = BenchSeconds();
  ThinkWithLimits(moveText, *search, *pos, san, limits);
  const double seconds = BenchSeconds() - start;
  std::printf("search %d: best %s score %d, %llu nodes in %.3f s (%.0f nodes/s)\n", depth,
              moveText.empty() ? "(none)" : moveText.c_str(), search->m_score,
              static_cast<unsigned long long>(search->m_nodes), seconds,
              seconds > 0 ? static_cast<double>(search->m_nodes) / seconds : 0.0);
  return 0;
}

const BenchCommand command("search", "FEN DEPTH", RunSearch);

}  // namespace
