#include "platform/DisplayLink.h"

#include <algorithm>

DisplayLink::DisplayLink(std::function<void()> target) : m_target(std::move(target)) {}

DisplayLink::~DisplayLink() {
  Invalidate();
}

void DisplayLink::SetFrameInterval(int frameInterval) {
  m_frameInterval = std::max(frameInterval, 1);
}

void DisplayLink::AddToRunLoop(RunLoop& loop) {
  Invalidate();
  m_loop = &loop;
  m_refreshesSinceCall = 0;
  m_task = loop.AddFrameTask([this] { Refresh(); });
}

void DisplayLink::Invalidate() {
  if (m_loop != nullptr) {
    m_loop->RemoveFrameTask(m_task);
    m_loop = nullptr;
    m_task = 0;
  }
}

void DisplayLink::Refresh() {
  if (++m_refreshesSinceCall < m_frameInterval) {
    return;
  }
  m_refreshesSinceCall = 0;
  // Last: the target may delete this link.
  m_target();
}

RepeatingTimer::RepeatingTimer(RunLoop& loop, double interval, std::function<void()> target)
    : m_loop(loop), m_interval(interval), m_target(std::move(target)) {
  m_due = m_loop.Now() + m_interval;
  // A frame task rather than a chain of one-shot timers, so that invalidating takes it off
  // the loop at once.
  m_task = m_loop.AddFrameTask([this] {
    // Within a microsecond counts as due: a clock stepped by the interval itself rounds.
    if (m_loop.Now() < m_due - 1e-6) {
      return;
    }
    m_due += m_interval;
    if (m_due <= m_loop.Now()) {
      m_due = m_loop.Now() + m_interval;  // late: the missed calls are skipped, not made up
    }
    m_target();
  });
}

RepeatingTimer::~RepeatingTimer() {
  Invalidate();
}

void RepeatingTimer::Invalidate() {
  if (m_task != 0) {
    m_loop.RemoveFrameTask(m_task);
    m_task = 0;
  }
}
