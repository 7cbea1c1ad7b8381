/*
 * Records a timestamp for each drawn frame and keeps the gaps between them. From those gaps it
 * gives the share near the target, the longest gap and a one-line summary.
 */
#include "shell/FramePacing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>

void FramePacing::FrameDrawn(long long nanoseconds) {
  // The first frame, or the first after Break, only sets the start. Frames at 0, 16.7 and 33.4 ms
  // give two intervals.
  if (m_last >= 0) {
    m_intervals.push_back(nanoseconds - m_last);
  }
  m_last = nanoseconds;
}

double FramePacing::ShareWithin(long long toleranceNanoseconds) const {
  if (m_intervals.empty()) {
    return 1.0;
  }
  const auto within = std::count_if(m_intervals.begin(), m_intervals.end(), [&](long long i) {
    // With a 16.67 ms target, a 17.5 ms interval is off by 0.83 ms and counts as within 1 ms.
    return std::llabs(i - m_target) <= toleranceNanoseconds;
  });
  return static_cast<double>(within) / static_cast<double>(m_intervals.size());
}

long long FramePacing::Longest() const {
  return m_intervals.empty() ? 0 : *std::max_element(m_intervals.begin(), m_intervals.end());
}

std::string FramePacing::Summary() const {
  // A mean of 0 when there are no intervals, which avoids dividing by zero.
  const double mean =
      m_intervals.empty()
          ? 0.0
          : static_cast<double>(std::accumulate(m_intervals.begin(), m_intervals.end(), 0LL)) /
                static_cast<double>(m_intervals.size());
  char text[160];
  std::snprintf(text, sizeof text,
                "%d frame intervals: %.1f%% within 1 ms of %.1f ms, mean %.2f ms, longest %.2f ms",
                Intervals(), 100.0 * ShareWithin(1000000), static_cast<double>(m_target) / 1e6,
                mean / 1e6, static_cast<double>(Longest()) / 1e6);
  return text;
}
