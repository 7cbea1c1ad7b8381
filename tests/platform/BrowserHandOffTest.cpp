#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "EnvironmentGuard.h"
#include "platform/TemporaryFolder.h"
#include "platform/ui/BrowserHandOff.h"

namespace {

// The desktop hand-off with no record file, on a PATH of the test's own.
class BrowserHandOffTest : public testing::Test {
 protected:
  EnvironmentGuard noRecord{"CHESS_BROWSER_RECORD", nullptr};
  TemporaryFolder bin;
  EnvironmentGuard path{"PATH", bin.Path().c_str()};
};

TEST_F(BrowserHandOffTest, TheAddressReachesXdgOpenAsOneArgumentNeverAsShellText) {
  TemporaryFolder out;
  const std::string script = bin.Write(
      "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + out.File("opened.txt") + "'\n");
  ASSERT_EQ(chmod(script.c_str(), 0700), 0);
  const std::string hostile = "https://example.test/a?b=1&c=$(printf x > '" + out.File("injected") +
                              "')\"; printf y > '" + out.File("injected") + "'; `x`";
  testing::internal::CaptureStdout();
  HandPageToBrowser(hostile);
  const std::string log = testing::internal::GetCapturedStdout();
  // xdg-open runs in the background; this only waits for it to have written.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (out.Read("opened.txt").empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(out.Read("opened.txt"), hostile + "\n");
  EXPECT_EQ(out.Read("injected"), "");
  EXPECT_EQ(log, "web view: https://example.test is handed to the web browser\n");
}

// The browser outlives the game: it must not keep the game's connections and files open.
TEST_F(BrowserHandOffTest, TheBrowserGetsTheStandardStreamsOnly) {
  TemporaryFolder out;
  const std::string script = bin.Write(
      "xdg-open",
      "#!/bin/sh\nPATH=/usr/bin:/bin\nfor fd in /proc/$$/fd/*; do readlink \"$fd\"; done > '" +
          out.File("fds.tmp") + "'\nmv '" + out.File("fds.tmp") + "' '" + out.File("fds.txt") +
          "'\n");
  ASSERT_EQ(chmod(script.c_str(), 0700), 0);
  const std::string held = out.Write("held-by-the-game.txt", "");
  const int fd = open(held.c_str(), O_RDONLY);  // as a library's socket, not closed on exec
  ASSERT_GE(fd, 0);
  testing::internal::CaptureStdout();
  HandPageToBrowser("https://example.test/");
  testing::internal::GetCapturedStdout();
  close(fd);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (out.Read("fds.txt").empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::string fds = out.Read("fds.txt");
  EXPECT_NE(fds, "") << "xdg-open ran";
  EXPECT_EQ(fds.find("held-by-the-game"), std::string::npos) << fds;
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
