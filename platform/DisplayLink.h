#pragma once

#include <functional>

#include "platform/RunLoop.h"

// The desktop's display link: while added to a run loop, calls its target once every
// `frameInterval` passes of that loop. The desktop loop makes one pass per display refresh,
// 60 a second. Main thread only. The target may invalidate or delete the link.
class DisplayLink {
 public:
  explicit DisplayLink(std::function<void()> target);
  ~DisplayLink();
  DisplayLink(const DisplayLink&) = delete;
  DisplayLink& operator=(const DisplayLink&) = delete;

  // Refreshes per call; values below 1 count as 1.
  void SetFrameInterval(int frameInterval);
  void AddToRunLoop(RunLoop& loop);
  // Takes the link off its run loop; it never calls its target again.
  void Invalidate();

 private:
  void Refresh();

  std::function<void()> m_target;
  RunLoop* m_loop = nullptr;
  int m_task = 0;
  int m_frameInterval = 1;
  int m_refreshesSinceCall = 0;
};

// The desktop's repeating timer: while scheduled, calls its target every `interval` seconds
// of its run loop's clock, at most once per pass. Main thread only.
class RepeatingTimer {
 public:
  RepeatingTimer(RunLoop& loop, double interval, std::function<void()> target);
  ~RepeatingTimer();
  RepeatingTimer(const RepeatingTimer&) = delete;
  RepeatingTimer& operator=(const RepeatingTimer&) = delete;

  void Invalidate();

 private:
  RunLoop& m_loop;
  double m_interval;
  std::function<void()> m_target;
  int m_task = 0;
  double m_due = 0.0;
};
