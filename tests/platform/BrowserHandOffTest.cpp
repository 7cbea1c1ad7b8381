#include <gtest/gtest.h>
#include <sys/stat.h>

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
