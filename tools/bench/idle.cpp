// bench idle [FRAMES]: what a frame costs while nothing moves, headless on the tablet, as the
// shell runs frames (a frame equal to the last one is neither drawn nor presented): the main
// menu at rest, then the board between two players with 32 pieces and both clocks running,
// whose shown seconds change once a second. Every frame lasts a sixtieth of a second of the
// game's time.

#include <cstdio>
#include <string>
#include <vector>

#include "BenchCommand.h"
#include "HeadlessGame.h"
#include "states/GameStartup.h"

namespace {

void Measure(const char* title, HeadlessGame& game, int frames) {
  int presented = 0;
  const auto frame = [&] {
    presented += game.ShellFrame() ? 1 : 0;
  };
  // Every picture and glyph is loaded by then.
  for (int i = 0; i < 120; ++i) {
    frame();
  }
  presented = 0;
  const FrameCost cost = MeasureFrames(frames, frame);
  std::printf("idle: %s, 768 x 1024, %d frames, %d presented\n", title, frames, presented);
  PrintFrameCost(cost);
}

int RunIdleBench(const std::vector<std::string>& args) {
  const int frames = CountArgument(args, 600, "idle", "frames");
  if (frames < 1) {
    return 2;
  }
  HeadlessGame game;
  if (!game.Ready()) {
    return 1;
  }
  game.UseFrameClock();
  InitGameEntry();
  Measure("main menu at rest", game, frames);

  EnterTwoPlayerBoard();
  Measure("board, 32 pieces, clocks running", game, frames);
  ShutdownGame();
  return 0;
}

const BenchCommand kIdle("idle", "[FRAMES]", RunIdleBench);

}  // namespace
