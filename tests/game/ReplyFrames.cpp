/*
 * Runs frames while the engine has the move and the game is unfinished, returning false after five
 * minutes of steady-clock time.
 */
#include "ReplyFrames.h"

#include <chrono>

#include "states/CBoard.h"
#include "states/GameGlobals.h"

bool StepFramesUntilReply(const std::function<void()>& frame) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point giveUp = Clock::now() + std::chrono::minutes(5);
  while (g_board.engineToMove && !g_gameFinished) {
    if (Clock::now() > giveUp) {
      return false;
    }
    frame();
  }
  return true;
}
