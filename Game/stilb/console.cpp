#include "stilb/console.h"

#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

bool g_pipedInput = false;

namespace {

// Set once standard input has reported its end: from then on there is nothing to poll.
bool s_inputEnded = false;
// Set when a read stopped in the middle of a line because the terminal was no longer ours:
// what is left of that line is no command of its own.
bool s_lineCutShort = false;

// Standard input may be read: a pipe or a file always, a terminal only while this process's
// group is in its foreground. What is typed there belongs to the job in front, and a read from
// the background would stop the whole process (SIGTTIN).
bool InputIsOurs() {
  return isatty(STDIN_FILENO) == 0 || tcgetpgrp(STDIN_FILENO) == getpgrp();
}

enum class ByteRead { kByte, kEnd, kNotOurs };

ByteRead ReadByte(char& c) {
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n == 1) {
      return ByteRead::kByte;
    }
    if (n < 0 && errno == EINTR) {
      continue;
    }
    // Sent to the background between the poll and the read: with SIGTTIN ignored, as the game
    // has it, the terminal refuses the read instead of stopping the process. The input goes on.
    if (n < 0 && errno == EIO && !InputIsOurs()) {
      return ByteRead::kNotOurs;
    }
    return ByteRead::kEnd;
  }
}

}  // namespace

void PrepareInput() {
  std::printf("init input...\n");
  g_pipedInput = isatty(STDIN_FILENO) == 0;
  if (g_pipedInput) {
    std::signal(SIGINT, SIG_IGN);
  }
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stdin, nullptr, _IONBF, 0);
  s_inputEnded = false;
}

int PollInput() {
  if (s_inputEnded) {
    return 0;
  }
  fd_set readable;
  fd_set exceptional;
  FD_ZERO(&readable);
  FD_ZERO(&exceptional);
  FD_SET(STDIN_FILENO, &readable);
  FD_SET(STDOUT_FILENO, &exceptional);
  timeval noWait = {0, 0};
  if (select(STDOUT_FILENO + 1, &readable, nullptr, &exceptional, &noWait) <= 0) {
    return 0;
  }
  if (FD_ISSET(STDIN_FILENO, &readable) && InputIsOurs()) {
    return 1;
  }
  if (FD_ISSET(STDOUT_FILENO, &exceptional)) {
    EndProcessForConsole(1);
  }
  return 0;
}

// Reads byte by byte straight from the descriptor, so that nothing waits in a stream
// buffer where the poll cannot see it. A line too long for the buffer is read to its end
// and dropped whole: a piece of it must never pass for a command of its own. So is a line
// that the terminal stopped handing over in its middle, when the rest of it comes.
char* ReadInputLine(char* buffer, int size) {
  assert(size >= 1);
  const bool restOfACutLine = s_lineCutShort;
  int length = 0;
  bool overlong = false;
  bool carriageReturnPending = false;  // a CR that did not fit, harmless before the LF
  ByteRead got = ByteRead::kByte;
  char c = '\0';
  while ((got = ReadByte(c)) == ByteRead::kByte && c != '\n') {
    if (carriageReturnPending) {
      overlong = true;
    }
    if (length < size - 1) {
      buffer[length++] = c;
    } else if (c == '\r' && !overlong) {
      carriageReturnPending = true;
    } else {
      overlong = true;
    }
  }
  if (got == ByteRead::kEnd) {
    s_inputEnded = true;
  }
  s_lineCutShort = got == ByteRead::kNotOurs &&
                   (restOfACutLine || length > 0 || overlong || carriageReturnPending);
  if (got == ByteRead::kNotOurs || restOfACutLine) {
    length = 0;
  } else if (overlong) {
    std::printf("input line longer than %d characters ignored\n", size - 1);
    length = 0;
  }
  if (length > 0 && buffer[length - 1] == '\r') {
    --length;
  }
  buffer[length] = '\0';
  return buffer;
}

// nanosleep takes any length (usleep refuses a second or more) and says what is left when a
// signal cuts the sleep short.
void SleepMs(int milliseconds) {
  if (milliseconds <= 0) {
    return;
  }
  timespec remaining = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

// The engine reads the console on its own thread while the main thread draws. exit would run
// the static destructors here while the main thread still uses what they destroy, and the
// engine's worker would join its own thread. Nothing is left to finish: every file of the
// player's is saved whole as it changes.
void EndProcessForConsole(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

void HighlightConsole(int on) {
  if (g_pipedInput) {
    return;
  }
  std::fputs(on == 1 ? "\x1b[1m" : "\x1b[m", stdout);
}
