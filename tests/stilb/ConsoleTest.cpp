#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "StdioRedirect.h"
#include "stilb/console.h"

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

// A game started in the background of a terminal, with a line typed there for the job in
// front; checked in a session of its own, whose controlling terminal is a pseudo-terminal on
// standard input. Ends the process: 0 when all holds, else 1 with what failed.
[[noreturn]] void TypeALineForTheJobInFront() {
  static pid_t front = 0;
  const auto fail = [](const char* what) {
    std::fprintf(stderr, "%s\n", what);
    if (front > 0) {
      kill(front, SIGKILL);
    }
    std::_Exit(1);
  };
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0 || setsid() < 0) {
    fail("no session on a pseudo-terminal");
  }
  // The first terminal that a session's leader opens becomes its controlling terminal, with
  // the leader's group in front.
  const int ours = open(ptsname(terminal), O_RDWR);
  if (ours < 0 || dup2(ours, STDIN_FILENO) < 0) {
    fail("the pseudo-terminal cannot be opened");
  }
  front = fork();
  if (front == 0) {
    setpgid(0, 0);
    pause();
    std::_Exit(0);
  }
  setpgid(front, front);
  // As the game has them.
  std::signal(SIGTTIN, SIG_IGN);
  std::signal(SIGTTOU, SIG_IGN);
  if (front < 0 || tcsetpgrp(STDIN_FILENO, front) != 0) {
    fail("no other job can be put in front");
  }
  if (write(terminal, "stop\n", 5) != 5) {
    fail("nothing can be typed");
  }
  PrepareInput();
  char buffer[BUFFER_SIZE];
  if (PollInput() != 0) {
    fail("the line typed for the job in front is offered to the game");
  }
  // As a read that lost the race against a move into the background.
  if (ReadLine(buffer) != "") {
    fail("the game read the line from the background");
  }
  if (tcsetpgrp(STDIN_FILENO, getpgrp()) != 0) {
    fail("the game cannot be put in front");
  }
  if (PollInput() != 1 || ReadLine(buffer) != "stop") {
    fail("back in front, the game does not read the line");
  }
  kill(front, SIGKILL);
  std::_Exit(0);
}

// A read from the background of a terminal would stop the process (SIGTTIN), and the line
// belongs to the job in front: the console leaves it, and reads it once the game is in front.
TEST(ConsoleTest, ATerminalIsReadOnlyWhileTheGameIsInItsForeground) {
  EXPECT_EXIT(TypeALineForTheJobInFront(), ::testing::ExitedWithCode(0), "");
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
