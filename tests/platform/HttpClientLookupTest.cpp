#include <dlfcn.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

extern char** environ;

namespace {

// The stand-in resolver's controls, present only when it was preloaded.
struct SlowLookups {
  int (*waiting)();
  bool (*await)(int count, int seconds);
  void (*release)();

  static std::optional<SlowLookups> Preloaded() {
    void* const waiting = dlsym(RTLD_DEFAULT, "SlowLookupsWaiting");
    void* const await = dlsym(RTLD_DEFAULT, "SlowLookupsAwait");
    void* const release = dlsym(RTLD_DEFAULT, "SlowLookupsRelease");
    if (waiting == nullptr || await == nullptr || release == nullptr) {
      return std::nullopt;
    }
    return SlowLookups{reinterpret_cast<int (*)()>(waiting),
                       reinterpret_cast<bool (*)(int, int)>(await),
                       reinterpret_cast<void (*)()>(release)};
  }
};

// Runs the current test again in a child process of this program with the stand-in resolver
// preloaded; its exit status.
int RunThisTestWithSlowLookups() {
  const testing::TestInfo* const test = testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter =
      std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (text.rfind("LD_PRELOAD=", 0) != 0 && text.rfind("ASAN_OPTIONS=", 0) != 0) {
      environment.push_back(text);
    }
  }
  environment.push_back(std::string("LD_PRELOAD=") + SLOW_LOOKUP_LIBRARY);
  // The sanitizer runtime would insist on coming first among the preloaded libraries.
  const char* const asanOptions = std::getenv("ASAN_OPTIONS");
  environment.push_back(std::string("ASAN_OPTIONS=") + (asanOptions ? asanOptions : "") +
                        ":verify_asan_link_order=0");
  std::vector<char*> envp;
  for (std::string& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe";
  std::vector<char*> argv = {self.data(), const_cast<char*>(filter.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()) != 0) {
    return -1;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

HttpRequest SlowHostRequest(double timeoutSeconds = 30.0) {
  HttpRequest request;
  request.url = "https://slow-lookup.test/feed";
  request.timeoutSeconds = timeoutSeconds;
  return request;
}

// With a name server that takes its time, a request that is cancelled, times out, or whose
// client goes away lets go at once; its lookup ends later on its own. Every step checks that
// the lookup was still waiting when the client had let go of it.
TEST(HttpClientLookupTest, DroppingARequestNeverWaitsForItsNameLookup) {
  const std::optional<SlowLookups> lookups = SlowLookups::Preloaded();
  if (!lookups) {
    EXPECT_EQ(RunThisTestWithSlowLookups(), 0);
    return;
  }
  bool called = false;
  {
    HttpClient client;
    const auto id =
        client.Start(SlowHostRequest(), [&called](const HttpResponse&) { called = true; });
    client.Pump();
    ASSERT_TRUE(lookups->await(1, 10));
    client.Cancel(id);
    EXPECT_EQ(lookups->waiting(), 1) << "cancelling waited for the lookup";
    EXPECT_TRUE(client.Idle());

    std::optional<HttpResponse> timedOut;
    client.Start(SlowHostRequest(0.2), [&timedOut](const HttpResponse& r) { timedOut = r; });
    while (!timedOut) {
      client.Pump();
      client.Wait(20);
    }
    EXPECT_EQ(timedOut->failure, "timed out");
    EXPECT_EQ(lookups->waiting(), 2) << "the time-out waited for the lookup";

    client.Start(SlowHostRequest(), [&called](const HttpResponse&) { called = true; });
    client.Pump();
    ASSERT_TRUE(lookups->await(3, 10));
  }
  EXPECT_EQ(lookups->waiting(), 3) << "the client's end waited for the lookup";
  EXPECT_FALSE(called);
  lookups->release();
  EXPECT_TRUE(lookups->await(0, 10));
}

}  // namespace
