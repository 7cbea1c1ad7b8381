#pragma once

// A stopwatch in seconds on the game's time: the frame-rate meter (and through it the players'
// clocks), the computer's reply pause and the spinner. It reads a monotonic clock, so that a
// change of the system time (a time-zone or network time step) never moves a timer, least of
// all backwards.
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
// restores the monotonic clock. A new clock has no pause behind it. Returns the previous
// replacement.
using TimerClock = double (*)();
TimerClock ReplaceTimerClock(TimerClock clock);

// While one lives, the game's time stands still: every CTimer reads as it did when the pause
// began, and the pause never counts afterwards. The shell holds one while its frame loop is
// stopped, so that the first frame after the game comes back is an ordinary frame to the
// clocks, the animations, the computer's reply pause and the spinner. Main thread only.
class TimerPause {
 public:
  TimerPause();
  ~TimerPause();
  TimerPause(const TimerPause&) = delete;
  TimerPause& operator=(const TimerPause&) = delete;
};
