#pragma once

#include <future>
#include <thread>
#include <utility>

// Starts `body` on a thread of its own and returns once that thread runs it, its start-up
// done. The dialogs' helper threads start right before SDL forks the process that shows the
// dialog. A thread still starting then may hold a lock of the memory allocator at the fork:
// the C library's allocator releases its locks in the child, the sanitizers' allocator does
// not, and the child's dialog would hang at its first allocation. Once running, the helpers
// wait without allocating until the dialog shows.
template <typename Body>
std::thread StartedThread(Body body) {
  std::promise<void> started;
  std::future<void> running = started.get_future();
  std::thread thread([started = std::move(started), body = std::move(body)]() mutable {
    started.set_value();
    body();
  });
  running.wait();
  return thread;
}
