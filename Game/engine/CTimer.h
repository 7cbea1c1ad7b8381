#pragma once

// A stopwatch in seconds: the frame-rate meter and the players' clocks. It reads a monotonic
// clock, so that a change of the system time (a time-zone or network time step) never moves
// a timer, least of all backwards.
class CTimer {
 public:
  CTimer();  // started
  void Reset();
  // Seconds since construction or the last Reset; does not reset.
  double GetElapsed() const;

 private:
  double m_start;
};

// The clock that every CTimer reads, in seconds. Tests replace it with their own; null
// restores the monotonic clock. Returns the previous replacement.
using TimerClock = double (*)();
TimerClock ReplaceTimerClock(TimerClock clock);
