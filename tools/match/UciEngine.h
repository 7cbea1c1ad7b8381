#pragma once

// Another chess program run as a child process and spoken to over UCI through two pipes:
// the sparring opponent whose limited-strength levels are the match's common yardstick.
// One per game process; the child dies with it.

#include <sys/types.h>

#include <string>

class UciEngine {
 public:
  UciEngine() = default;
  UciEngine(const UciEngine&) = delete;
  UciEngine& operator=(const UciEngine&) = delete;
  ~UciEngine();

  // Starts program (looked up on PATH, then in /usr/games) and waits for its "uciok";
  // false, with a line on standard error, when it does not answer.
  [[nodiscard]] bool Start(const std::string& program);

  // The bounds of a spin option the engine announced, false when it announced none.
  [[nodiscard]] bool OptionRange(const std::string& name, int& min, int& max) const;

  void SetOption(const std::string& name, const std::string& value);

  // Sends "isready" and waits for "readyok".
  [[nodiscard]] bool Ready();

  // The engine's best move in coordinate text for a "position ..." line, searching for
  // movetimeMs; false when it stays silent or has died.
  [[nodiscard]] bool BestMove(const std::string& position, int movetimeMs, std::string& move);

 private:
  void Send(const std::string& line);
  // The next line of the engine's output, false after timeoutMs of silence or at its end.
  bool ReadLine(std::string& line, int timeoutMs);
  bool WaitFor(const std::string& prefix, std::string& line, int timeoutMs);

  pid_t m_pid = -1;
  int m_toEngine = -1;
  int m_fromEngine = -1;
  std::string m_pending;  // output read but not yet split into lines
  std::string m_options;  // the "option ..." lines of the handshake
};
