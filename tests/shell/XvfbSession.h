#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A program started by a test, with its standard output in a file. Killed, if it still
// runs, when the object goes.
class ChildProcess {
 public:
  // Runs `arguments` (the program first) with `environment` added to the test's own (an
  // empty value removes the variable); its standard input reads `inputFile` when one is named.
  ChildProcess(const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment, const std::string& outputFile,
               const std::string& inputFile = "");
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return m_pid > 0; }
  // Waits up to `seconds` for the end; true with its exit status (-1 when killed by a signal).
  bool WaitForExit(double seconds, int& status);

 private:
  pid_t m_pid = -1;
};

// An X server of its own on a free display number, for the test's lifetime.
class XvfbSession {
 public:
  // `options` go to the server after the screen's size.
  explicit XvfbSession(int width, int height, const std::vector<std::string>& options = {});
  ~XvfbSession();
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  bool Ready() const { return !m_display.empty(); }
  const std::string& Display() const { return m_display; }

  // Runs a shell command on this display; its standard output, or empty when it fails.
  std::string Run(const std::string& command) const;

  struct Window {
    unsigned long id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  // The viewable window of that exact title, if there is one now, with its place on the
  // screen.
  bool FindWindow(const std::string& title, Window& window) const;

  // The screen's pixels as RGB bytes, top row first (ImageMagick's import).
  std::vector<std::uint8_t> Screenshot() const;
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Asks the window to close, as a window manager's close button does.
  bool CloseWindow(unsigned long window) const;

 private:
  int m_width;
  int m_height;
  pid_t m_pid = -1;
  std::string m_display;
};
