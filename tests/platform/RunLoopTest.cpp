/*
 * Checks RunLoop, where each RunPending(now) call is one pass. A pass first runs the timers that
 * are due, earliest first, then runs every frame task in the order the tasks were added. Anything
 * added during a pass waits for the next pass, and the loop's clock never runs backwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RunLoop.h"

namespace {

TEST(RunLoop, FrameTasksRunEveryPassInOrderUntilRemoved) {
  RunLoop loop;
  std::string log;
  const int a = loop.AddFrameTask([&] { log += "a"; });
  loop.AddFrameTask([&] { log += "b"; });
  loop.RunPending(0.0);
  loop.RunPending(0.016);
  loop.RemoveFrameTask(a);
  loop.RemoveFrameTask(a);  // twice is harmless
  loop.RunPending(0.033);
  // Two passes run "ab" each, and after the removal only "b" runs, giving "ababb".
  EXPECT_EQ(log, "ababb");
}

TEST(RunLoop, ATaskMayRemoveItselfOrAddAnotherWhileTheTasksRun) {
  RunLoop loop;
  std::string log;
  int self = 0;
  self = loop.AddFrameTask([&] {
    log += "s";
    loop.RemoveFrameTask(self);
    loop.AddFrameTask([&] { log += "n"; });
  });
  loop.AddFrameTask([&] { log += "o"; });
  // Pass one runs "s" and then "o". The "n" task added during it first runs on the next pass,
  // after "o", so that pass adds "on".
  loop.RunPending(0.0);  // the new task waits for the next pass
  loop.RunPending(0.1);
  EXPECT_EQ(log, "soon");  // the new task runs after the older one
}

TEST(RunLoop, TimersFireOnceWhenDueEarliestFirst) {
  RunLoop loop;
  // This sets the clock to 10.0, so the delays below count from there.
  loop.RunPending(10.0);
  std::vector<std::string> fired;
  loop.After(0.5, [&] { fired.push_back("late"); });
  loop.After(0.2, [&] { fired.push_back("early"); });
  loop.After(0.2, [&] { fired.push_back("early too"); });
  loop.After(-3.0, [&] { fired.push_back("now"); });  // a negative delay counts as 0
  // The timer with a negative delay is due at once, so nothing is left to wait.
  EXPECT_DOUBLE_EQ(loop.SecondsToNextTimer(), 0.0);
  loop.RunPending(10.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"now"}));
  EXPECT_NEAR(loop.SecondsToNextTimer(), 0.2, 1e-9);
  // 10.19 is still short of the 10.2 due time, so only "now" has fired.
  loop.RunPending(10.19);
  EXPECT_EQ(fired.size(), 1u);
  loop.RunPending(10.6);
  // The two timers due at the same time fire in the order they were set.
  EXPECT_EQ(fired, (std::vector<std::string>{"now", "early", "early too", "late"}));
  loop.RunPending(20.0);
  EXPECT_EQ(fired.size(), 4u);
  // A negative value stands for "no timer left".
  EXPECT_LT(loop.SecondsToNextTimer(), 0.0);
}

TEST(RunLoop, ATimerSetDuringAPassWaitsForTheNextPass) {
  RunLoop loop;
  int fromTimer = 0;
  int fromTask = 0;
  // Both the timer and the frame task set a timer with no delay during the pass, and neither new
  // timer fires until the next pass.
  loop.After(0.0, [&] { loop.After(0.0, [&] { ++fromTimer; }); });
  const int task = loop.AddFrameTask([&] { loop.After(0.0, [&] { ++fromTask; }); });
  loop.RunPending(1.0);
  EXPECT_EQ(fromTimer, 0);
  EXPECT_EQ(fromTask, 0);
  // The task is removed so the second pass does not set yet another timer.
  loop.RemoveFrameTask(task);
  loop.RunPending(1.0);
  EXPECT_EQ(fromTimer, 1);
  EXPECT_EQ(fromTask, 1);
}

TEST(RunLoop, TimeNeverRunsBackwards) {
  RunLoop loop;
  loop.RunPending(5.0);
  // The earlier time is ignored, so Now stays 5.0 and the timer below is due at 6.0, not 5.0.
  loop.RunPending(4.0);
  EXPECT_DOUBLE_EQ(loop.Now(), 5.0);
  bool fired = false;
  loop.After(1.0, [&] { fired = true; });
  loop.RunPending(5.5);
  EXPECT_FALSE(fired);
  loop.RunPending(6.0);
  EXPECT_TRUE(fired);
}

}  // namespace
