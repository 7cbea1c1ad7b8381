// A name resolver for tests, loaded with LD_PRELOAD in place of the C library's: a lookup of
// a name waits, as behind a name server that never answers, until the test releases it (or a
// generous deadline passes), then fails. Nothing is ever sent: names are never looked up, and
// numeric addresses go to the C library, which converts them without asking anyone.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

std::mutex g_mutex;
std::condition_variable g_changed;
int g_waiting = 0;
bool g_released = false;

bool IsNumeric(const char* node) {
  unsigned char address[sizeof(in6_addr)];
  return inet_pton(AF_INET, node, address) == 1 || inet_pton(AF_INET6, node, address) == 1;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int getaddrinfo(const char* node, const char* service,
                                                       const addrinfo* hints, addrinfo** result) {
  if (node == nullptr || IsNumeric(node)) {
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto library = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return library(node, service, hints, result);
  }
  std::unique_lock<std::mutex> lock(g_mutex);
  ++g_waiting;
  g_changed.notify_all();
  g_changed.wait_for(lock, std::chrono::seconds(15), [] { return g_released; });
  --g_waiting;
  g_changed.notify_all();
  return EAI_AGAIN;
}

// How many lookups are waiting now.
__attribute__((visibility("default"))) int SlowLookupsWaiting() {
  const std::lock_guard<std::mutex> lock(g_mutex);
  return g_waiting;
}

// Waits up to `seconds` for exactly `count` lookups to be waiting; whether they are.
__attribute__((visibility("default"))) bool SlowLookupsAwait(int count, int seconds) {
  std::unique_lock<std::mutex> lock(g_mutex);
  return g_changed.wait_for(lock, std::chrono::seconds(seconds),
                            [count] { return g_waiting == count; });
}

// Lets every lookup, now and later, fail at once.
__attribute__((visibility("default"))) void SlowLookupsRelease() {
  const std::lock_guard<std::mutex> lock(g_mutex);
  g_released = true;
  g_changed.notify_all();
}
}
