#include "platform/RunLoop.h"

#include <algorithm>

int RunLoop::AddFrameTask(std::function<void()> task) {
  m_frameTasks.push_back(FrameTask{++m_lastTaskId, std::move(task)});
  return m_lastTaskId;
}

void RunLoop::RemoveFrameTask(int id) {
  // The slot stays empty until the next RunPending sweeps it, so that removing a task from
  // inside a task never moves the list under the loop that walks it.
  for (FrameTask& frameTask : m_frameTasks) {
    if (frameTask.id == id) {
      frameTask.id = 0;
      frameTask.task = nullptr;
    }
  }
}

void RunLoop::After(double seconds, std::function<void()> action) {
  m_timers.push_back(Timer{m_now + std::max(seconds, 0.0), ++m_lastSequence, std::move(action)});
}

void RunLoop::RunPending(double nowSeconds) {
  m_now = std::max(m_now, nowSeconds);
  // The due timers are taken first: timers set from now on, by a task or a timer, wait for
  // a later pass, whatever their delay.
  std::vector<Timer> due;
  std::vector<Timer> waiting;
  for (Timer& timer : m_timers) {
    (timer.due <= m_now ? due : waiting).push_back(std::move(timer));
  }
  m_timers = std::move(waiting);
  std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });

  std::erase_if(m_frameTasks, [](const FrameTask& frameTask) { return frameTask.id == 0; });
  // Tasks added while the tasks run wait for the next pass.
  const std::size_t taskCount = m_frameTasks.size();
  for (std::size_t i = 0; i < taskCount; ++i) {
    if (m_frameTasks[i].id != 0) {
      // A copy: the task may add tasks, which may move the list.
      const std::function<void()> task = m_frameTasks[i].task;
      task();
    }
  }
  for (const Timer& timer : due) {
    timer.action();
  }
}

double RunLoop::SecondsToNextTimer() const {
  if (m_timers.empty()) {
    return -1.0;
  }
  double earliest = m_timers.front().due;
  for (const Timer& timer : m_timers) {
    earliest = std::min(earliest, timer.due);
  }
  return std::max(earliest - m_now, 0.0);
}

RunLoop& MainRunLoop() {
  static RunLoop loop;
  return loop;
}
