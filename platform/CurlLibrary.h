#pragma once

#include <cstddef>
#include <functional>

// Starts libcurl once for the whole program, with memory functions that overwrite every block
// before it goes back to the allocator: the copies libcurl makes of a request (a posted body
// that carries a password, the buffer the request is built in) do not linger in freed memory.
// Every user of libcurl calls it before its first libcurl call. False when libcurl could not
// start, which is said once. Any thread.
bool StartCurl();

// Shows a test every block libcurl gives back, as the allocator gets it (already overwritten),
// for the lifetime of this object. Blocks are freed on libcurl's resolver threads too, so
// `seen` may be called on any thread, one call at a time.
class ScopedCurlFreeProbe {
 public:
  explicit ScopedCurlFreeProbe(std::function<void(const unsigned char*, std::size_t)> seen);
  ~ScopedCurlFreeProbe();
  ScopedCurlFreeProbe(const ScopedCurlFreeProbe&) = delete;
  ScopedCurlFreeProbe& operator=(const ScopedCurlFreeProbe&) = delete;
};
