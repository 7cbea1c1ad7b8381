// bench open [RUNS]: the frame that opens the board screen, as Continue on the main menu's
// alert opens it: a saved one-player game with the computer to move, the board screen made
// inside a frame's update and that frame drawn, headless on the tablet, each time after half a
// second of the main menu. The first opening loads the board's pictures for the first time;
// the later ones load them again, as the screen left frees them. The main thread's processor
// time and the wall time, from the screen's making to the end of its first frame.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchCommand.h"
#include "HeadlessGame.h"
#include "states/CGS_Game.h"
#include "states/CGS_MainMenu.h"
#include "states/CStateManager.h"
#include "states/GameGlobals.h"
#include "states/GameStartup.h"
#include "states/UndoEntry.h"

namespace {

struct OpeningCost {
  double mainThreadMs;
  double wallMs;
};

// Half a second of the main menu, then the board opened from it.
OpeningCost OpenBoardFromTheMenu(HeadlessGame& game) {
  constexpr int kMenuFrames = 30;
  for (int frame = 0; frame < kMenuFrames; ++frame) {
    game.Frame();
  }
  g_twoPlayer = false;
  g_playerW = true;
  g_undoList = {{"a2a4"}, {"h7h5"}, {"h2h4"}};
  const double wallStart = BenchSeconds();
  const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  g_stateManager->Switch(new CGS_Game(false));
  game.Frame();
  return {(CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart) * 1000.0,
          (BenchSeconds() - wallStart) * 1000.0};
}

void PrintOpening(const char* title, const OpeningCost& cost) {
  std::printf("  %s: main thread %.1f ms, wall %.1f ms\n", title, cost.mainThreadMs, cost.wallMs);
}

int RunOpenBench(const std::vector<std::string>& args) {
  const int runs = CountArgument(args, 10, "open", "runs");
  if (runs < 1) {
    return 2;
  }
  HeadlessGame game;
  if (!game.Ready()) {
    return 1;
  }
  InitGameEntry();
  const OpeningCost first = OpenBoardFromTheMenu(game);
  std::vector<OpeningCost> later;
  for (int run = 0; run < runs; ++run) {
    g_stateManager->Switch(new CGS_MainMenu());
    later.push_back(OpenBoardFromTheMenu(game));
  }
  std::sort(later.begin(), later.end(), [](const OpeningCost& a, const OpeningCost& b) {
    return a.mainThreadMs < b.mainThreadMs;
  });
  std::printf("open: the board screen's first frame, a saved game with the computer to move\n");
  PrintOpening("first opening", first);
  PrintOpening("later openings, median", later[later.size() / 2]);
  PrintOpening("later openings, worst", later.back());
  ShutdownGame();
  return 0;
}

const BenchCommand kOpen("open", "[RUNS]", RunOpenBench);

}  // namespace
