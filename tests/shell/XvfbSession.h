#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A child's standard input and output where the files that ChildProcess names will not do:
// each a descriptor of the test's (opened close-on-exec) to stand in its place, or closed.
struct ChildStreams {
  static constexpr int kAsNamed = -2;
  static constexpr int kClosed = -1;
  int input = kAsNamed;
  int output = kAsNamed;
  // The child leads a session of its own, its standard input (a terminal) the session's
  // controlling terminal, as a terminal emulator starts its shell.
  bool terminal = false;
};

// A program started by a test, with its standard output in a file. Killed, if it still
// runs, when the object goes.
class ChildProcess {
 public:
  // Runs `arguments` (the program first) with `environment` added to the test's own (an
  // empty value removes the variable); its standard input reads `inputFile` when one is named.
  // Its standard error is the output file whatever `streams` say.
  ChildProcess(const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment, const std::string& outputFile,
               const std::string& inputFile = "", const ChildStreams& streams = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return m_pid > 0; }
  pid_t Pid() const { return m_pid; }
  // Waits up to `seconds` for the end; true with its exit status (-1 when killed by a signal).
  bool WaitForExit(double seconds, int& status);
  // Sends it `signal`, as a logout or a shutdown would; false when it has already ended.
  bool Signal(int signal) const;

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

  // Starts openbox on this display and waits until it manages the windows: null when it
  // does not. Ended with the returned process.
  std::unique_ptr<ChildProcess> StartWindowManager(const std::string& outputFile) const;

  // Asks the window to close, as a window manager's close button does.
  bool CloseWindow(unsigned long window) const;

 private:
  int m_width;
  int m_height;
  pid_t m_pid = -1;
  std::string m_display;
};

// A window of another program, filled with one colour, over a part of the screen; it takes
// the keyboard's focus and keeps it while it lives (it leaves no window focused).
class CoveringWindow {
 public:
  // `colour` is 0xRRGGBB.
  CoveringWindow(const XvfbSession& x, int left, int top, int width, int height,
                 unsigned long colour);
  ~CoveringWindow();
  CoveringWindow(const CoveringWindow&) = delete;
  CoveringWindow& operator=(const CoveringWindow&) = delete;

  bool Shown() const { return m_shown; }
  unsigned long Id() const { return m_window; }
  // Moves it, as a person dragging it would: a window manager follows the request.
  void MoveTo(int left, int top) const;

 private:
  void* m_display = nullptr;  // its own connection: closing it takes the window away
  unsigned long m_window = 0;
  bool m_shown = false;
};

// Counts the windows that programs make at the top of the screen (a window manager's frames
// included) from its making on.
class TopWindowsMade {
 public:
  explicit TopWindowsMade(const XvfbSession& x);
  ~TopWindowsMade();
  TopWindowsMade(const TopWindowsMade&) = delete;
  TopWindowsMade& operator=(const TopWindowsMade&) = delete;

  bool Watching() const { return m_display != nullptr; }
  // The windows made so far.
  int Count();

 private:
  void* m_display = nullptr;  // its own connection, which hears of every new window
  int m_count = 0;
};
