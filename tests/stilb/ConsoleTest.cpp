#include "stilb/console.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "StdioRedirect.h"

namespace {

constexpr int BUFFER_SIZE = 4096;

// Prepares the console for the standard input the test has just put in place, without
// letting its greeting into the test's output.
void PrepareQuietly() {
  CaptureStdout([] { PrepareInput(); });
}

std::string ReadLine(char* buffer, int size = BUFFER_SIZE) {
  return std::string(ReadInputLine(buffer, size));
}

TEST(ConsoleTest, PollDoesNotWaitWhenNothingIsSent) {
  PipedStdin input;
  PrepareQuietly();
  EXPECT_EQ(PollInput(), 0);
  input.Write("isready\n");
  EXPECT_EQ(PollInput(), 1);
  char buffer[BUFFER_SIZE];
  EXPECT_EQ(ReadLine(buffer), "isready");
  EXPECT_EQ(PollInput(), 0);
}

TEST(ConsoleTest, EndOfInputGivesAnEmptyLineAndStopsThePolling) {
  NullStdin input;
  PrepareQuietly();
  char buffer[BUFFER_SIZE];
  std::strcpy(buffer, "quit");  // stale text of an earlier read
  EXPECT_EQ(PollInput(), 1);
  EXPECT_EQ(ReadLine(buffer), "");
  EXPECT_EQ(PollInput(), 0);
  EXPECT_EQ(PollInput(), 0);
}

TEST(ConsoleTest, ClosedPipeEndsInputAfterItsLastLine) {
  PipedStdin input;
  PrepareQuietly();
  input.Write("stop\nisready");
  input.Close();
  char buffer[BUFFER_SIZE];
  EXPECT_EQ(PollInput(), 1);
  EXPECT_EQ(ReadLine(buffer), "stop");
  EXPECT_EQ(PollInput(), 1);
  EXPECT_EQ(ReadLine(buffer), "isready");  // a last line without its line feed
  EXPECT_EQ(PollInput(), 0);
}

TEST(ConsoleTest, PrepareInputPollsAFreshInputAgain) {
  {
    NullStdin ended;
    PrepareQuietly();
    char buffer[16];
    ReadLine(buffer, sizeof buffer);
    EXPECT_EQ(PollInput(), 0);
  }
  PipedStdin input;
  PrepareQuietly();
  input.Write("stop\n");
  EXPECT_EQ(PollInput(), 1);
}

struct LineCase {
  const char* name;
  std::string sent;
  std::string first;
  std::string second;
};

TEST(ConsoleTest, LinesAreCutCleanly) {
  const std::string fits(BUFFER_SIZE - 1, 'a');
  const LineCase cases[] = {
      {"line feed", "stop\nisready\n", "stop", "isready"},
      {"carriage return and line feed", "stop\r\nisready\r\n", "stop", "isready"},
      {"empty lines", "\n\r\n", "", ""},
      {"leading NUL", std::string("\0quit\n", 6) + "stop\n", "", "stop"},
      {"line that just fits", fits + "\nstop\n", fits, "stop"},
      {"line that just fits before CR LF", fits + "\r\nstop\n", fits, "stop"},
      {"overlong line with a tail", fits + "quit\nisready\n", "", "isready"},
      {"overlong line of CRs", fits + "\r\r\nstop\n", "", "stop"},
      {"very long line", std::string(3 * BUFFER_SIZE, 'q') + "\nstop\n", "", "stop"},
  };
  for (const LineCase& c : cases) {
    PipedStdin input;
    CaptureStdout([&] {
      PrepareInput();
      input.Write(c.sent);
      char buffer[BUFFER_SIZE];
      const std::string first = ReadLine(buffer);
      const std::string second = ReadLine(buffer);
      EXPECT_EQ(first, c.first) << c.name;
      EXPECT_EQ(second, c.second) << c.name;
    });
  }
}

TEST(ConsoleTest, OverlongLineIsReported) {
  PipedStdin input;
  input.Write(std::string(20, 'x') + "\n");
  const std::string printed = CaptureStdout([] {
    PrepareInput();
    char buffer[8];
    ReadInputLine(buffer, sizeof buffer);
  });
  EXPECT_NE(printed.find("input line longer than 7 characters ignored"), std::string::npos);
}

TEST(ConsoleTest, TinyBufferHoldsOnlyTheTerminator) {
  PipedStdin input;
  input.Write("q\n");
  CaptureStdout([] {
    PrepareInput();
    char buffer[1] = {'x'};
    EXPECT_STREQ(ReadInputLine(buffer, 1), "");
  });
}

TEST(ConsoleTest, PrepareInputGreetsAndNotesPipedInput) {
  PipedStdin input;
  const std::string printed = CaptureStdout([] { PrepareInput(); });
  EXPECT_EQ(printed, "init input...\n");
  EXPECT_TRUE(g_pipedInput);
}

TEST(ConsoleTest, HighlightPrintsNothingWhenInputIsPiped) {
  PipedStdin input;
  CaptureStdout([] { PrepareInput(); });
  EXPECT_EQ(CaptureStdout([] { HighlightConsole(1); }), "");
  g_pipedInput = false;
  EXPECT_EQ(CaptureStdout([] { HighlightConsole(1); }), "\x1b[1m");
  EXPECT_EQ(CaptureStdout([] { HighlightConsole(0); }), "\x1b[m");
  EXPECT_EQ(CaptureStdout([] { HighlightConsole(2); }), "\x1b[m");
  g_pipedInput = true;
}

}  // namespace
