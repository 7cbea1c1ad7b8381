#pragma once

// When a search must end or slow down. Elapsed time is the processor time of the searching
// thread, so other threads of the program and time spent asleep do not count.

#include <cstdint>

#include "stilb/search.h"

// The searching thread's processor time in nanoseconds.
int64_t ThreadCpuNanoseconds();

// Milliseconds of processor time since the search began.
int64_t SearchElapsedMs(const Search& search);

// Sets stop at once when the search is cancelled; else once the hard time or the node limit is
// reached, never while no iteration has finished. Called at every node; the clock itself is read
// once every m_timeCheckMask + 1 nodes.
void CheckSearchLimits(Search& search);

// After an iteration: sleeps as long as the nodes searched so far should have taken at
// LimitKnps nodes per millisecond, and stops the search when that pause would outlast the
// hard time. A limit that is not a positive number means no limit.
void ThrottleToKnpsLimit(Search& search);
