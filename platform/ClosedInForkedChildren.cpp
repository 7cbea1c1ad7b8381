/*
 * Keeps registered descriptors in a fixed table of four atomic slots, which a fork handler
 * registered once closes in the child. The constructor claims the first free slot by
 * compare-exchange, and the destructor frees it. When every slot is taken, the descriptor goes
 * unregistered and stays open in children.
 */
#include "platform/ClosedInForkedChildren.h"

#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>

namespace {

// -1: a free slot. The game holds two connections of its own while a dialog is up.
std::array<std::atomic<int>, 4> g_descriptors{-1, -1, -1, -1};

void CloseInTheChild() {
  for (const std::atomic<int>& descriptor : g_descriptors) {
    if (const int open = descriptor.load(); open >= 0) {
      close(open);
    }
  }
}

}  // namespace

ClosedInForkedChildren::ClosedInForkedChildren(int descriptor) {
  static const bool registered = pthread_atfork(nullptr, nullptr, CloseInTheChild) == 0;
  if (!registered || descriptor < 0) {
    return;
  }
  for (int slot = 0; slot < static_cast<int>(g_descriptors.size()); ++slot) {
    int free = -1;
    if (g_descriptors[slot].compare_exchange_strong(free, descriptor)) {
      m_slot = slot;
      return;
    }
  }
}

ClosedInForkedChildren::~ClosedInForkedChildren() {
  if (m_slot >= 0) {
    g_descriptors[m_slot] = -1;
  }
}
