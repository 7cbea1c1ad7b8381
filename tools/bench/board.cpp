// bench board [FRAMES]: the cost of one frame of the board screen between two players (no
// search runs), with the 32 pieces of a new game, both clocks running and both scores, from
// the generated resources, headless on the tablet's 768 x 1024 framebuffer.

#include <cstdio>
#include <string>
#include <vector>

#include "BenchCommand.h"
#include "HeadlessGame.h"
#include "states/CBoard.h"
#include "states/CGS_Game.h"
#include "states/CStateManager.h"
#include "states/GameGlobals.h"
#include "states/GameStartup.h"
#include "states/UndoEntry.h"

namespace {

int RunBoardBench(const std::vector<std::string>& args) {
  const int frames = CountArgument(args, 600, "board", "frames");
  if (frames < 1) {
    return 2;
  }
  HeadlessGame game;
  if (!game.Ready()) {
    return 1;
  }
  InitGameEntry();
  g_twoPlayer = true;
  g_undoList.clear();
  g_player1Time = 125.7f;
  g_player2Time = 3599.0f;
  g_player1Score = 12;
  g_player2Score = 7;
  g_stateManager->Switch(new CGS_Game(false));
  const auto frame = [&] { game.Frame(); };
  // Every picture and glyph is loaded by then.
  for (int i = 0; i < 120; ++i) {
    frame();
  }
  const FrameCost cost = MeasureFrames(frames, frame);
  std::printf("board: %zu pieces, clocks and scores, two players, 768 x 1024, %d frames\n",
              g_pieces.size(), frames);
  PrintFrameCost(cost);
  ShutdownGame();
  return 0;
}

const BenchCommand kBoard("board", "[FRAMES]", RunBoardBench);

}  // namespace
