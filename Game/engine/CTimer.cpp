#include "engine/CTimer.h"

#include <chrono>
#include <utility>

namespace {

double MonotonicSeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

TimerClock g_clockReplacement = nullptr;
int g_pauses = 0;            // TimerPauses alive
double g_pausedSince = 0.0;  // the clock's reading as the first of them began
double g_pausedTotal = 0.0;  // the length of every pause that has ended

double ClockSeconds() {
  return g_clockReplacement != nullptr ? g_clockReplacement() : MonotonicSeconds();
}

// The game's time.
double Now() {
  return (g_pauses > 0 ? g_pausedSince : ClockSeconds()) - g_pausedTotal;
}

}  // namespace

CTimer::CTimer() : m_start(Now()) {}

void CTimer::Reset() {
  m_start = Now();
}

double CTimer::GetElapsed() const {
  return Now() - m_start;
}

TimerPause::TimerPause() {
  if (g_pauses++ == 0) {
    g_pausedSince = ClockSeconds();
  }
}

TimerPause::~TimerPause() {
  if (--g_pauses == 0) {
    g_pausedTotal += ClockSeconds() - g_pausedSince;
  }
}

TimerClock ReplaceTimerClock(TimerClock clock) {
  const TimerClock previous = std::exchange(g_clockReplacement, clock);
  g_pausedSince = ClockSeconds();
  g_pausedTotal = 0.0;
  return previous;
}
