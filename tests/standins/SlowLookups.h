#pragma once

// For tests of what a name lookup that takes its time does to the program: the stand-in
// resolver (SlowLookup.cpp) and a way to run a test with it preloaded. A test that finds no
// stand-in runs itself again in a child process that has one.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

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
inline int RunThisTestWithSlowLookups() {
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
