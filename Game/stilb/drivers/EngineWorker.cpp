#include "stilb/drivers/EngineWorker.h"

#include <sys/resource.h>
#include <unistd.h>

#include <utility>

EngineWorker g_engineWorker;

namespace {

// The engine's thread yields the processor to the frames when they compete for it. The search
// counts its own processor time, so this costs it wall time only, never strength.
constexpr int kEngineThreadNice = 10;

}  // namespace

EngineWorker::~EngineWorker() {
  Stop();
}

bool EngineWorker::Start(Search& search, std::function<void()> job) {
  if (Busy()) {
    return false;
  }
  // Cleared here, before the thread exists: a stop asked for from now on is never lost.
  search.m_cancel.store(false, std::memory_order_relaxed);
  m_search = &search;
  m_finished.store(false, std::memory_order_relaxed);
  m_thread = std::thread([this, job = std::move(job)] {
    // Not being allowed to lower its own priority changes nothing but the pacing.
    [[maybe_unused]] const int refused =
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kEngineThreadNice);
    job();
    m_finished.store(true, std::memory_order_release);
    m_finished.notify_all();
  });
  return true;
}

void EngineWorker::WaitUntilFinished() const {
  if (Busy()) {
    m_finished.wait(false, std::memory_order_acquire);
  }
}

bool EngineWorker::Collect() {
  if (Busy()) {
    m_thread.join();
  }
  const bool cancelled = m_search != nullptr && m_search->m_cancel.load(std::memory_order_relaxed);
  m_search = nullptr;
  return !cancelled;
}

void EngineWorker::RequestStop() {
  if (Busy() && m_search != nullptr) {
    m_search->m_cancel.store(true, std::memory_order_relaxed);
  }
}

void EngineWorker::Stop() {
  RequestStop();
  [[maybe_unused]] const bool dropped = Collect();
}
