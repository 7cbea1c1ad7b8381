// bench replies [REPLIES]: how the frames go on while the computer searches its replies at
// the game's default strength: the longest interval between two drawn frames from the
// player's move until the reply has landed, paced at 60 frames a second as the desktop loop
// paces them, headless on the tablet's 768 x 1024 framebuffer. The game starts from a saved
// position out of the book; the player's moves are the first legal ones.

#include <time.h>

#include <algorithm>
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
#include "stilb/drivers/GameEngineDriver.h"
#include "stilb/movegen.h"
#include "stilb/notation.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void SleepUntil(double deadline) {
  const double left = deadline - BenchSeconds();
  if (left > 0) {
    const timespec pause{static_cast<time_t>(left),
                         static_cast<long>((left - static_cast<time_t>(left)) * 1e9)};
    nanosleep(&pause, nullptr);
  }
}

// The first legal move of the side to move that promotes nothing, in board orientation;
// empty when there is none.
std::string FirstLegalMove() {
  MoveList list{};
  GenerateAllMoves(list, g_pos);
  for (int32_t i = 0; i < list.count; ++i) {
    const Move move = list.moves[i].move;
    const std::string text = MoveToCoordinateText(move);
    if (text.size() != 4 || DoMove(g_pos, move) == 0) {
      continue;
    }
    UndoMove(g_pos);
    return FlipMove(g_playerW, text);
  }
  return {};
}

int RunRepliesBench(const std::vector<std::string>& args) {
  const int replies = CountArgument(args, 4, "replies", "replies");
  if (replies < 1) {
    return 2;
  }
  HeadlessGame game;
  if (!game.Ready()) {
    return 1;
  }
  InitGameEntry();
  g_twoPlayer = false;
  g_playerW = true;
  g_undoList = {{"a2a4", -1, 0}, {"h7h5", -1, 0}, {"h2h4", -1, 0}};
  g_stateManager->Switch(new CGS_Game(false));
  game.Frame();  // the board screen starts the engine: no reply is searched yet
  std::vector<double> longest;
  std::vector<double> longestCpu;  // the main thread's own work in its dearest frame
  std::vector<double> intervals;
  std::vector<int> frames;
  double deadline = BenchSeconds();
  for (int reply = 0; reply < replies && !g_gameFinished; ++reply) {
    double last = BenchSeconds();
    double worst = 0;
    double worstCpu = 0;
    int count = 0;
    // The frame that starts the search counts, and so does the one that lands the reply.
    do {
      const double cpuBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
      game.Frame();
      worstCpu = std::max(worstCpu, CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuBefore);
      const double now = BenchSeconds();
      intervals.push_back(now - last);
      worst = std::max(worst, now - last);
      last = now;
      ++count;
      deadline = std::max(deadline + kFrameSeconds, now);
      SleepUntil(deadline);
    } while (g_board.engineToMove && !g_gameFinished);
    longest.push_back(worst);
    longestCpu.push_back(worstCpu);
    frames.push_back(count);
    const std::string move = FirstLegalMove();
    if (move.empty()) {
      break;
    }
    g_board.moveText = move;
    g_board.MakeHumanMove(0);
  }
  std::printf(
      "replies: %zu replies searched at the default strength, 60 frames a second, "
      "768 x 1024\n",
      longest.size());
  for (size_t i = 0; i < longest.size(); ++i) {
    std::printf(
        "  reply %zu: %d frames, longest interval between frames %.1f ms, dearest frame %.1f ms "
        "of main-thread CPU\n",
        i + 1, frames[i], longest[i] * 1000.0, longestCpu[i] * 1000.0);
  }
  std::sort(intervals.begin(), intervals.end());
  std::printf(
      "  over all replies: longest interval %.1f ms, 99th percentile %.1f ms, median %.1f ms\n",
      intervals.back() * 1000.0, intervals[intervals.size() * 99 / 100] * 1000.0,
      intervals[intervals.size() / 2] * 1000.0);
  ShutdownGame();
  return 0;
}

const BenchCommand kReplies("replies", "[REPLIES]", RunRepliesBench);

}  // namespace
