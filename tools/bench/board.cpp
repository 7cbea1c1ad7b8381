// bench board [FRAMES]: the cost of one frame of the board screen between two players (no
// search runs), with the 32 pieces of a new game, both clocks running and both scores, from
// the generated resources, headless on the tablet's 768 x 1024 framebuffer.

#include <cstdio>
#include <string>
#include <vector>

#include "BenchCommand.h"
#include "HeadlessGame.h"
#include "states/CBoard.h"
#include "states/GameStartup.h"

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
  EnterTwoPlayerBoard();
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
