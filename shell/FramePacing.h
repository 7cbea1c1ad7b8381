#pragma once

#include <string>
#include <vector>

// The intervals between drawn frames, for the loop's pacing report (`chess --timing`). Keeps
// the intervals measured so far; the loop records one time a frame.
class FramePacing {
 public:
  explicit FramePacing(long long targetNanoseconds) : m_target(targetNanoseconds) {}

  // A frame was drawn at `nanoseconds` of a monotonic clock.
  void FrameDrawn(long long nanoseconds);
  // The frames watched end here: the next one starts a new run, no interval spans the gap.
  void Break() { m_last = -1; }

  int Intervals() const { return static_cast<int>(m_intervals.size()); }
  // The share of intervals within `tolerance` of the target, 0 to 1 (1 with none).
  double ShareWithin(long long toleranceNanoseconds) const;
  long long Longest() const;
  // "N frame intervals: P% within 1 ms of 16.7 ms, mean M ms, longest L ms".
  std::string Summary() const;

 private:
  long long m_target;
  long long m_last = -1;
  std::vector<long long> m_intervals;
};
