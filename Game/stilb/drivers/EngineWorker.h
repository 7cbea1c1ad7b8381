#pragma once

// The engine's own thread: runs one search job at a time (the computer's reply or a hint) off
// the main thread, so that frames go on being drawn while the engine thinks. One worker for
// the process, g_engineWorker, driven from the main thread only.
//
// Ownership: from Start until Collect or Stop, the job alone uses the Search it was given and
// whatever its caller handed it; the main thread touches none of that until it has collected
// the job (which joins the thread). Every search reads the process-wide engine tables, so
// they are rebuilt only while the worker is idle (Busy false): one search at a time.

#include <atomic>
#include <functional>
#include <thread>

#include "stilb/search.h"

class EngineWorker {
 public:
  EngineWorker() = default;
  // Stops a job still running.
  ~EngineWorker();
  EngineWorker(const EngineWorker&) = delete;
  EngineWorker& operator=(const EngineWorker&) = delete;

  // Runs job on a thread of its own; search is the Search it uses, which Stop cancels. False,
  // and nothing starts, while another job has not been collected.
  [[nodiscard]] bool Start(Search& search, std::function<void()> job);
  // A job has been started and not yet collected or stopped.
  bool Busy() const { return m_thread.joinable(); }
  // The job has returned: Collect will not wait.
  bool Finished() const { return Busy() && m_finished.load(std::memory_order_acquire); }
  // Blocks until the job has returned (at once when idle). For tools that must not let the
  // machine's speed show in what they record; the game never waits.
  void WaitUntilFinished() const;
  // Joins the job (waiting when it has not finished); from now on its results belong to the
  // main thread. False when its search was stopped from outside: what it found is to be
  // dropped.
  [[nodiscard]] bool Collect();
  // Asks the running job's search to end at once, without waiting for it.
  void RequestStop();
  // Cancels the running job and joins it (its search ends within a few milliseconds); what
  // it found is to be dropped. Nothing when idle.
  void Stop();

 private:
  std::thread m_thread;
  Search* m_search = nullptr;
  std::atomic<bool> m_finished{false};
};

extern EngineWorker g_engineWorker;
