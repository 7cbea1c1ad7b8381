/*
 * Replaces the global operator new, in its plain and aligned forms, so that each call bumps an
 * atomic counter before calling malloc or aligned_alloc. The matching deletes call free. Under
 * AddressSanitizer nothing is replaced and CountsAllocations answers false. Relaxed ordering is
 * enough, since only the total is read.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> g_allocations{0};
}

std::uint64_t AllocationCount() {
  return g_allocations.load(std::memory_order_relaxed);
}

#ifdef __SANITIZE_ADDRESS__

bool CountsAllocations() {
  return false;
}

#else

bool CountsAllocations() {
  return true;
}

// Every allocating form of operator new ends in these two.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // A request of 0 bytes asks malloc for 1, so each new gives its own pointer.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}

void* operator new(std::size_t size, std::align_val_t alignment) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc needs a size that is a multiple of the alignment, so 10 bytes at 16 becomes 16.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::align_val_t) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}

#endif
