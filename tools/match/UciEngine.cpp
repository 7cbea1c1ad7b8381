/*
 * Runs a UCI chess engine as a forked child and talks to it a line at a time over two pipes. Start
 * forks, waits for uciok and keeps the announced option lines, which OptionRange later searches.
 * SetOption, Ready and BestMove send through Send and read through WaitFor, which drops lines
 * until one starts with the wanted prefix. ReadLine keeps bytes read past a newline in m_pending,
 * so a read holding part of a line, or several lines, loses nothing.
 */
#include "UciEngine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

// Start-up, "isready" and the margin past a move's time: generous, since a busy machine
// slows the engine, yet short enough that a hung engine costs one game rather than the match.
constexpr int kAnswerMs = 10000;

// Child side of the fork: the pipe ends become standard input and output, where dup2 clears the
// close-on-exec flag the pipes were made with. Exit status 127 reports that no exec worked.
[[noreturn]] void RunChild(const std::string& program, int input, int output) {
  // The engine must not outlive the game that started it, however that game ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0) {
    _exit(127);
  }
  // Nor hold the game's report pipe open, which would keep the match waiting for it.
  close_range(STDERR_FILENO + 1, ~0U, 0);
  const char* argv[] = {program.c_str(), nullptr};
  execvp(program.c_str(), const_cast<char**>(argv));
  // Only a bare name falls back to /usr/games; a name with a slash is already a path.
  if (program.find('/') == std::string::npos) {
    const std::string games = "/usr/games/" + program;
    argv[0] = games.c_str();
    execv(games.c_str(), const_cast<char**>(argv));
  }
  _exit(127);
}

}  // namespace

UciEngine::~UciEngine() {
  if (m_pid <= 0) {
    return;
  }
  Send("quit");
  close(m_toEngine);
  close(m_fromEngine);
  // Gives the engine 50 polls of 10 ms, about half a second, to act on quit, then kills and reaps
  // it.
  for (int waited = 0; waited < 50; ++waited) {
    if (waitpid(m_pid, nullptr, WNOHANG) != 0) {
      return;
    }
    usleep(10000);
  }
  kill(m_pid, SIGKILL);
  waitpid(m_pid, nullptr, 0);
}

bool UciEngine::Start(const std::string& program) {
  // A dead engine shows as a failed write and then the end of its output, not as a signal.
  std::signal(SIGPIPE, SIG_IGN);
  int toEngine[2];
  int fromEngine[2];
  if (pipe2(toEngine, O_CLOEXEC) != 0) {
    return false;
  }
  if (pipe2(fromEngine, O_CLOEXEC) != 0) {
    close(toEngine[0]);
    close(toEngine[1]);
    return false;
  }
  m_pid = fork();
  if (m_pid == 0) {
    RunChild(program, toEngine[0], fromEngine[1]);
  }
  // With the child's ends closed here, the engine's exit reads as end of output instead of a hang.
  close(toEngine[0]);
  close(fromEngine[1]);
  m_toEngine = toEngine[1];
  m_fromEngine = fromEngine[0];
  if (m_pid < 0) {
    std::fprintf(stderr, "match: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return false;
  }
  Send("uci");
  std::string line;
  // Each line gets kAnswerMs afresh, so the handshake ends on uciok, on that much silence, or at
  // end of output.
  while (ReadLine(line, kAnswerMs)) {
    if (line == "uciok") {
      return true;
    }
    if (line.compare(0, 7, "option ") == 0) {
      m_options += line + "\n";
    }
  }
  std::fprintf(stderr,
               "match: %s does not answer as a UCI engine (tools/match/install-stockfish "
               "installs it)\n",
               program.c_str());
  return false;
}

bool UciEngine::OptionRange(const std::string& name, int& min, int& max) const {
  std::istringstream lines(m_options);
  for (std::string line; std::getline(lines, line);) {
    // The name must match in full: for name Elo, a line beginning "option name UCI_Elo type spin "
    // does not match.
    if (line.find("option name " + name + " type spin ") != 0) {
      continue;
    }
    const size_t minAt = line.find(" min ");
    const size_t maxAt = line.find(" max ");
    if (minAt == std::string::npos || maxAt == std::string::npos) {
      return false;
    }
    // Five characters skip " min " or " max ", and atoi stops at the next space: "... min 0 max
    // 20" gives 0 and 20.
    min = std::atoi(line.c_str() + minAt + 5);
    max = std::atoi(line.c_str() + maxAt + 5);
    return true;
  }
  return false;
}

void UciEngine::SetOption(const std::string& name, const std::string& value) {
  Send("setoption name " + name + " value " + value);
}

bool UciEngine::Ready() {
  Send("isready");
  std::string line;
  return WaitFor("readyok", line, kAnswerMs);
}

bool UciEngine::BestMove(const std::string& position, int movetimeMs, std::string& move) {
  Send(position);
  Send("go movetime " + std::to_string(movetimeMs));
  std::string line;
  // The timeout restarts with each line read, so info lines sent during the search never use it
  // up.
  if (!WaitFor("bestmove ", line, movetimeMs + kAnswerMs)) {
    return false;
  }
  // Nine characters skip "bestmove "; only the next word is kept, so a trailing "ponder ..." is
  // dropped.
  std::istringstream words(line.substr(9));
  return static_cast<bool>(words >> move);
}

void UciEngine::Send(const std::string& line) {
  const std::string text = line + "\n";
  size_t sent = 0;
  // Before Start nothing is sent. A partial write loops for the rest; a failed one drops the line,
  // and ReadLine later meets the end of output.
  while (m_toEngine >= 0 && sent < text.size()) {
    const ssize_t n = write(m_toEngine, text.data() + sent, text.size() - sent);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;
    }
    sent += static_cast<size_t>(n);
  }
}

bool UciEngine::ReadLine(std::string& line, int timeoutMs) {
  for (;;) {
    const size_t end = m_pending.find('\n');
    if (end != std::string::npos) {
      line = m_pending.substr(0, end);
      // A carriage return from a CRLF line ending is dropped so comparisons with "uciok" and the
      // like still hold.
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      m_pending.erase(0, end + 1);
      return true;
    }
    pollfd ready = {m_fromEngine, POLLIN, 0};
    const int polled = poll(&ready, 1, timeoutMs);
    if (polled < 0 && errno == EINTR) {
      continue;
    }
    if (polled <= 0) {
      return false;
    }
    char buffer[4096];
    const ssize_t n = read(m_fromEngine, buffer, sizeof buffer);
    // Zero bytes means the engine closed its output or died.
    if (n <= 0) {
      return false;
    }
    m_pending.append(buffer, static_cast<size_t>(n));
  }
}

bool UciEngine::WaitFor(const std::string& prefix, std::string& line, int timeoutMs) {
  while (ReadLine(line, timeoutMs)) {
    if (line.compare(0, prefix.size(), prefix) == 0) {
      return true;
    }
  }
  return false;
}
