#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>

#include "EnvironmentGuard.h"
#include "platform/TemporaryFolder.h"
#include "platform/ui/BrowserHandOff.h"

namespace {

// The desktop hand-off with no record file, on a PATH of the test's own.
class BrowserHandOffTest : public testing::Test {
 protected:
  // Puts an xdg-open on that PATH that runs `commands` (shell text, with the system's PATH
  // back), hands `url` to the browser, and returns what the commands printed once they are
  // done (xdg-open runs in the background), empty when they never are.
  std::string BrowserOutput(const std::string& commands, const std::string& url) {
    const std::string script =
        bin.Write("xdg-open", "#!/bin/sh\nPATH=/usr/bin:/bin\n{\n" + commands + "\n} > '" +
                                  out.File("output.tmp") + "'\nmv '" + out.File("output.tmp") +
                                  "' '" + out.File("output.txt") + "'\n");
    EXPECT_EQ(chmod(script.c_str(), 0700), 0);
    testing::internal::CaptureStdout();
    HandPageToBrowser(url);
    log = testing::internal::GetCapturedStdout();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (out.Read("output.txt").empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return out.Read("output.txt");
  }

  EnvironmentGuard noRecord{"CHESS_BROWSER_RECORD", nullptr};
  TemporaryFolder bin;
  EnvironmentGuard path{"PATH", bin.Path().c_str()};
  TemporaryFolder out;
  std::string log;  // what the hand-off printed
};

TEST_F(BrowserHandOffTest, TheAddressReachesXdgOpenAsOneArgumentNeverAsShellText) {
  const std::string hostile = "https://example.test/a?b=1&c=$(printf x > '" + out.File("injected") +
                              "')\"; printf y > '" + out.File("injected") + "'; `x`";
  EXPECT_EQ(BrowserOutput("printf '%s\\n' \"$1\"", hostile), hostile + "\n");
  EXPECT_EQ(out.Read("injected"), "");
  EXPECT_EQ(log, "web view: https://example.test is handed to the web browser\n");
}

// The browser outlives the game: it must not keep the game's connections and files open.
TEST_F(BrowserHandOffTest, TheBrowserGetsTheStandardStreamsOnly) {
  const std::string held = out.Write("held-by-the-game.txt", "");
  const int fd = open(held.c_str(), O_RDONLY);  // as a library's socket, not closed on exec
  ASSERT_GE(fd, 0);
  const std::string fds =
      BrowserOutput("for fd in /proc/$$/fd/*; do readlink \"$fd\"; done", "https://example.test/");
  close(fd);
  EXPECT_NE(fds, "") << "xdg-open ran";
  EXPECT_EQ(fds.find("held-by-the-game"), std::string::npos) << fds;
}

// What the game ignores for itself (a console's broken pipe, a terminal's job control) would
// stay ignored across exec: the browser starts with those signals at their defaults. (The
// shell that puts xdg-open in the background ignores SIGINT and SIGQUIT for it, as any does.)
TEST_F(BrowserHandOffTest, TheBrowserStartsWithTheSignalsTheGameIgnoresAtTheirDefaults) {
  constexpr int kIgnored[] = {SIGPIPE, SIGTTIN, SIGTTOU};
  struct sigaction before[std::size(kIgnored)];
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (std::size_t i = 0; i < std::size(kIgnored); ++i) {
    sigaction(kIgnored[i], &ignore, &before[i]);
  }
  const std::string status =
      BrowserOutput("grep '^SigIgn:' /proc/$$/status", "https://example.test/");
  for (std::size_t i = 0; i < std::size(kIgnored); ++i) {
    sigaction(kIgnored[i], &before[i], nullptr);
  }
  ASSERT_EQ(status.rfind("SigIgn:\t", 0), 0U) << status;
  const unsigned long long ignored = std::stoull(status.substr(8), nullptr, 16);
  for (const int signal : kIgnored) {
    EXPECT_EQ(ignored & (1ULL << (signal - 1)), 0U) << strsignal(signal) << ": " << status;
  }
}

TEST_F(BrowserHandOffTest, WithoutXdgOpenTheAddressIsPrintedForThePersonWithoutItsQuery) {
  testing::internal::CaptureStdout();
  HandPageToBrowser("https://example.test/news?email=a%40b.c&token=SECRET");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "web view: no web browser to hand the page to; open https://example.test/news\n");
}

TEST(BrowserHandOffRecordTest, ARecordFileCollectsTheAddressesInstead) {
  TemporaryFolder folder;
  EnvironmentGuard record("CHESS_BROWSER_RECORD", folder.File("pages.txt").c_str());
  HandPageToBrowser("https://example.test/1");
  HandPageToBrowser("https://example.test/2");
  EXPECT_EQ(folder.Read("pages.txt"), "https://example.test/1\nhttps://example.test/2\n");
}

}  // namespace
