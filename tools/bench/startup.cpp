// bench startup [RUNS]: the game's start-up as the shell runs it, from the call of
// InitGameEntry to the end of the first drawn frame (the main menu), headless on the tablet.
// The GL surface exists before, as the shell makes it first. Each run ends the game again.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchCommand.h"
#include "HeadlessGame.h"
#include "states/GameStartup.h"

namespace {

int RunStartupBench(const std::vector<std::string>& args) {
  const int runs = CountArgument(args, 20, "startup", "runs");
  if (runs < 1) {
    return 2;
  }
  HeadlessGame game;
  if (!game.Ready()) {
    return 1;
  }
  std::vector<double> milliseconds;
  for (int run = 0; run < runs; ++run) {
    const double start = BenchSeconds();
    InitGameEntry();
    game.Frame();
    milliseconds.push_back((BenchSeconds() - start) * 1000.0);
    ShutdownGame();
  }
  const double first = milliseconds.front();
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf("startup: InitGameEntry to the end of the first frame, 768 x 1024, %d runs\n", runs);
  std::printf("  first run: %.1f ms wall time\n", first);
  std::printf("  median: %.1f ms, fastest: %.1f ms, slowest: %.1f ms\n",
              milliseconds[milliseconds.size() / 2], milliseconds.front(), milliseconds.back());
  return 0;
}

const BenchCommand kStartup("startup", "[RUNS]", RunStartupBench);

}  // namespace
