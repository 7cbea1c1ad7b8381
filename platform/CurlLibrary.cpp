/*
 * Gives libcurl allocation functions that wipe each block with OPENSSL_cleanse before freeing it,
 * and lets a test see freed blocks through a mutex-guarded probe. WipeAndFree is the single free
 * path: WipingRealloc moves data into a fresh block and frees the old one through it. StartCurl
 * installs these functions once through a function-local static.
 */
#include "platform/CurlLibrary.h"

#include <curl/curl.h>
#include <malloc.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

std::mutex g_probeMutex;
std::function<void(const unsigned char*, std::size_t)> g_probe;

void WipeAndFree(void* block) {
  if (block == nullptr) {
    return;
  }
  // The usable size may exceed the size that was asked for, so the whole block, including any
  // slack, is wiped.
  const std::size_t size = malloc_usable_size(block);
  OPENSSL_cleanse(block, size);
  {
    const std::lock_guard<std::mutex> lock(g_probeMutex);
    if (g_probe) {
      g_probe(static_cast<const unsigned char*>(block), size);
    }
  }
  std::free(block);
}

// A plain realloc would free the old block unwiped, so the move is done here.
void* WipingRealloc(void* block, std::size_t size) {
  if (block == nullptr) {
    return std::malloc(size);
  }
  // A size of zero still gets a one-byte block, so a null result means only that the allocation
  // failed.
  void* const moved = std::malloc(size == 0 ? 1 : size);
  if (moved == nullptr) {
    return nullptr;  // the old block stays, as realloc leaves it
  }
  // At most the old block's usable size is copied, so growing a block never reads past its end.
  std::memcpy(moved, block, std::min(size, malloc_usable_size(block)));
  WipeAndFree(block);
  return moved;
}

char* Duplicate(const char* text) {
  const std::size_t size = std::strlen(text) + 1;
  auto* const copy = static_cast<char*>(std::malloc(size));
  if (copy != nullptr) {
    std::memcpy(copy, text, size);
  }
  return copy;
}

}  // namespace

bool StartCurl() {
  static const bool started = [] {
    const bool ok = curl_global_init_mem(CURL_GLOBAL_DEFAULT, std::malloc, WipeAndFree,
                                         WipingRealloc, Duplicate, std::calloc) == CURLE_OK;
    if (!ok) {
      std::printf("http: libcurl could not start; every request will fail\n");
    }
    return ok;
  }();
  return started;
}

ScopedCurlFreeProbe::ScopedCurlFreeProbe(
    std::function<void(const unsigned char*, std::size_t)> seen) {
  const std::lock_guard<std::mutex> lock(g_probeMutex);
  g_probe = std::move(seen);
}

ScopedCurlFreeProbe::~ScopedCurlFreeProbe() {
  const std::lock_guard<std::mutex> lock(g_probeMutex);
  g_probe = nullptr;
}
