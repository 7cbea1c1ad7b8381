#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "stilb/drivers/EngineCopy.h"
#include "stilb/drivers/EngineWorker.h"
#include "stilb/fen.h"
#include "stilb/hashtable.h"
#include "stilb/think.h"

namespace {

// A searcher and position of the test's own, the shared tables built.
class EngineWorkerTest : public testing::Test {
 protected:
  EngineWorkerTest() {
    RebuildSharedEngineTables();
    ResizeHashTable(*search, 1);
    SetStartPosition(*position);
  }

  // A search with neither a time nor a node limit: only a stop from outside ends it soon.
  std::function<void()> EndlessSearch() {
    return [this] {
      std::string san;
      ThinkWithLimits(move, *search, *position, san, SearchLimits{});
    };
  }

  std::unique_ptr<Search> search = std::make_unique<Search>();
  std::unique_ptr<Position> position = std::make_unique<Position>();
  std::string move = "none yet";
  EngineWorker worker;
};

TEST_F(EngineWorkerTest, RunsOneJobAtATimeAndStopEndsASearchWithoutLimits) {
  ASSERT_TRUE(worker.Start(*search, EndlessSearch()));
  EXPECT_TRUE(worker.Busy());
  bool secondRan = false;
  EXPECT_FALSE(worker.Start(*search, [&] { secondRan = true; }));
  worker.Stop();
  EXPECT_FALSE(worker.Busy());
  EXPECT_FALSE(worker.Finished());
  EXPECT_FALSE(secondRan);

  // The next job starts with the cancel cleared, and its result is the main thread's once
  // collected.
  ASSERT_TRUE(worker.Start(*search, [this] {
    EXPECT_FALSE(search->m_cancel);
    move = "collected";
  }));
  EXPECT_TRUE(worker.Collect());
  EXPECT_EQ("collected", move);
  EXPECT_FALSE(worker.Busy());
}

TEST_F(EngineWorkerTest, ACollectedJobThatWasAskedToStopIsToBeDropped) {
  ASSERT_TRUE(worker.Start(*search, EndlessSearch()));
  worker.RequestStop();
  EXPECT_FALSE(worker.Collect());
}

TEST_F(EngineWorkerTest, GoingAwayStopsTheRunningSearch) {
  auto running = std::make_unique<EngineWorker>();
  ASSERT_TRUE(running->Start(*search, EndlessSearch()));
  running.reset();
  EXPECT_TRUE(search->m_cancel);
}

// The search reads the console on the engine's thread: a "quit" there ends the process at
// once with status 0, as it does on the main thread.
TEST_F(EngineWorkerTest, QuitReadByASearchOnTheEnginesThreadEndsTheProcessWithStatusZero) {
  EXPECT_EXIT(
      {
        int input[2];
        if (pipe(input) != 0 || write(input[1], "quit\n", 5) != 5 ||
            dup2(input[0], STDIN_FILENO) < 0 || !g_engineWorker.Start(*search, EndlessSearch())) {
          _exit(3);
        }
        g_engineWorker.WaitUntilFinished();
        _exit(4);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
