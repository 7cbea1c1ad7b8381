// bench think FEN: the game's search of one position, with the game's limits and its
// console lines, ending with the move. The book is not loaded, so the search always runs.

#include "stilb/think.h"

#include <cstdio>
#include <memory>

#include "BenchCommand.h"
#include "EngineSetup.h"
#include "SearchSetup.h"
#include "stilb/console.h"

namespace {

int RunThink(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: bench think FEN\n");
    return 2;
  }
  const auto pos = std::make_unique<Position>();
  if (!ReadBenchPosition(*pos, args[0])) {
    return 1;
  }
  const auto search = NewBenchSearch();
  PrepareInput();
  std::string moveText;
  std::string san;
  ThinkBestMove(moveText, *search, *pos, san);
  return 0;
}

const BenchCommand command("think", "FEN", RunThink);

}  // namespace
