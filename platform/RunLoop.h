#pragma once

#include <functional>
#include <vector>

// The main thread's run loop: work that must happen once per loop iteration (pumping the
// HTTP transfers, say) and one-shot timers. The desktop loop, or a test with its own clock,
// calls RunPending once per iteration; nothing here reads a clock. Main thread only.
class RunLoop {
 public:
  // Runs `task` at every RunPending until RemoveFrameTask; returns its id (never 0).
  int AddFrameTask(std::function<void()> task);
  // Removing a task that runs at this moment, or one already removed, is fine.
  void RemoveFrameTask(int id);

  // Runs `action` once at the first RunPending at least `seconds` after the time of the last
  // RunPending (0: the next RunPending, never the one running now).
  void After(double seconds, std::function<void()> action);

  // The frame tasks in the order they were added, then the timers that are due, earliest
  // first (in the order they were set when due together). `nowSeconds` must not decrease.
  void RunPending(double nowSeconds);

  // The time of the last RunPending (0 before the first).
  double Now() const { return m_now; }
  // Seconds from Now() to the earliest timer, or a negative number when none is set.
  double SecondsToNextTimer() const;

 private:
  struct FrameTask {
    int id;
    std::function<void()> task;
  };
  struct Timer {
    double due;
    long sequence;
    std::function<void()> action;
  };

  std::vector<FrameTask> m_frameTasks;
  std::vector<Timer> m_timers;
  int m_lastTaskId = 0;
  long m_lastSequence = 0;
  double m_now = 0.0;
};

// The run loop of the main thread.
RunLoop& MainRunLoop();
