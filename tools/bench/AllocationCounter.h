#pragma once

#include <cstdint>

// The number of C++ allocations (operator new) the bench program has made so far, so that a
// command can show that its hot path allocates nothing. The sanitizer build keeps its own
// allocator and counts nothing: false there.
bool CountsAllocations();
std::uint64_t AllocationCount();
