#include "stilb/searchlimits.h"

#include <time.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "stilb/console.h"

namespace {

// The longest a pausing search goes without looking for a cancel.
constexpr int kCancelCheckMs = 10;

// Sleeps in short slices, and stops the search instead of sleeping on once it is cancelled.
void SleepUnlessCancelled(Search& search, int milliseconds) {
  for (int left = milliseconds; left > 0; left -= kCancelCheckMs) {
    if (search.m_cancel.load(std::memory_order_relaxed)) {
      search.m_stop = true;
      return;
    }
    SleepMs(std::min(left, kCancelCheckMs));
  }
}

}  // namespace

int64_t ThreadCpuNanoseconds() {
  timespec now = {};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int64_t SearchElapsedMs(const Search& search) {
  return (ThreadCpuNanoseconds() - search.m_start) / 1000000;
}

void CheckSearchLimits(Search& search) {
  // Before the first-iteration rule: a cancelled search needs no move.
  if (search.m_cancel.load(std::memory_order_relaxed)) {
    search.m_stop = true;
    return;
  }
  if (search.m_bestLine.length == 0) {
    return;
  }
  if (search.m_nodeLimit != 0 && search.m_nodes >= search.m_nodeLimit) {
    search.m_stop = true;
  }
  if (search.m_hardTime != 0 && (search.m_nodes & search.m_timeCheckMask) == 0 &&
      search.m_state == SEARCH_THINKING && SearchElapsedMs(search) >= search.m_hardTime) {
    search.m_stop = true;
  }
}

void ThrottleToKnpsLimit(Search& search) {
  const double limit = search.LimitKnps;
  if (search.m_stop || !(limit > 0)) {
    return;
  }
  const int64_t t = SearchElapsedMs(search);
  const double nodes = static_cast<double>(search.m_nodes);
  const double rate = t >= 1 ? nodes / static_cast<double>(t) : 0;
  if (rate <= limit) {
    return;
  }
  // In double, so that a tiny limit cannot overflow; never negative.
  double pause = std::max(0.0, std::floor(nodes / limit) - static_cast<double>(t));
  if (search.m_hardTime != 0 && pause > static_cast<double>(search.m_hardTime - t)) {
    search.m_stop = true;
    pause = std::max<double>(0.0, static_cast<double>(search.m_hardTime - t));
  }
  SleepUnlessCancelled(search, static_cast<int>(std::min(pause, static_cast<double>(INT_MAX))));
}
