#include "engine/CTimer.h"

#include <chrono>
#include <utility>

namespace {

double MonotonicSeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

TimerClock g_clockReplacement = nullptr;

double Now() {
  return g_clockReplacement != nullptr ? g_clockReplacement() : MonotonicSeconds();
}

}  // namespace

CTimer::CTimer() : m_start(Now()) {}

void CTimer::Reset() {
  m_start = Now();
}

double CTimer::GetElapsed() const {
  return Now() - m_start;
}

TimerClock ReplaceTimerClock(TimerClock clock) {
  return std::exchange(g_clockReplacement, clock);
}
