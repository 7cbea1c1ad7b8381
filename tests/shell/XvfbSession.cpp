/*
 * Starts and ends the processes a test needs (an Xvfb server, the programs under test, a window
 * manager) and asks that server about its windows through Xlib. ChildProcess and XvfbSession each
 * fork and exec in their constructor and end the child in their destructor through EndChild.
 * XvfbSession's display string is read from the server's -displayfd pipe, and everything else here
 * uses it. FindWindow, CloseWindow and the window manager probe open and close a connection on
 * each call, while CoveringWindow and TopWindowsMade keep one for their lifetime. The XvfbSession
 * constructor also installs a process-wide X error handler that ignores every error.
 */
#include "XvfbSession.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

namespace {

// Polls every 20 ms instead of blocking so that it can give up at the deadline. While the child
// still runs, waitpid returns 0 and the loop goes on. The status is the exit code, or -1 when the
// child ended by a signal.
bool WaitForChild(pid_t pid, double seconds, int& status) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    int raw = 0;
    const pid_t done = waitpid(pid, &raw, WNOHANG);
    if (done == pid) {
      status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      return true;
    }
    // A waitpid error, such as a pid that is no longer a child of this process, fails at once
    // instead of spinning until the deadline.
    if (done < 0 || std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Asks with SIGTERM and allows ten seconds. After that it sends SIGKILL and waits without a limit,
// so the child is always reaped before this returns.
void EndChild(pid_t pid) {
  int status = 0;
  kill(pid, SIGTERM);
  if (!WaitForChild(pid, 10.0, status)) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

// The test looks at windows that other programs make and destroy meanwhile (a window manager's
// popups, a dialog going): a window gone between two questions is no reason to end the test,
// as Xlib's own handler would. The question fails instead.
int IgnoreXError(::Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

// The argv pointers point into the caller's `arguments`, which live through the fork. execve does
// no PATH search, so arguments[0] must be a path.
ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment,
                           const std::string& outputFile, const std::string& inputFile,
                           const ChildStreams& streams) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  // The environment is built before the fork: the child of a threaded process may only
  // call what is safe after a fork.
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string text = *variable;
    // The name is the text before the first '='. Any inherited variable that `environment` names
    // is dropped here. For example, {"DISPLAY": ":5"} replaces an inherited "DISPLAY=:0", and
    // {"HOME": ""} drops HOME and adds nothing.
    if (environment.count(text.substr(0, text.find('='))) == 0) {
      variables.push_back(text);
    }
  }
  for (const auto& [name, value] : environment) {
    if (!value.empty()) {
      variables.push_back(name + "=" + value);
    }
  }
  std::vector<char*> envp;
  // Pointers are taken only after `variables` stops growing, because a push_back that reallocates
  // would move the strings they point into.
  for (std::string& variable : variables) {
    envp.push_back(variable.data());
  }
  envp.push_back(nullptr);
  // If fork fails, m_pid is -1: Started() is false and the destructor ends nothing.
  m_pid = fork();
  if (m_pid == 0) {
    // The file is truncated and serves as both standard output and standard error. If it cannot be
    // opened, the child keeps the test's streams.
    const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    if (!inputFile.empty()) {
      const int in = open(inputFile.c_str(), O_RDONLY);
      if (in >= 0) {
        dup2(in, STDIN_FILENO);
      }
    }
    if (streams.terminal) {
      // setsid comes first because only a session leader without a controlling terminal can take
      // one with TIOCSCTTY below.
      setsid();
    }
    // The overrides are applied after the named files, so a descriptor given in `streams` wins
    // over `inputFile`. kAsNamed (-2) neither closes nor duplicates anything. Only standard output
    // is replaced, so standard error stays on the output file.
    for (const auto& [descriptor, stream] :
         {std::pair{STDIN_FILENO, streams.input}, std::pair{STDOUT_FILENO, streams.output}}) {
      if (stream == ChildStreams::kClosed) {
        close(descriptor);
      } else if (stream >= 0) {
        dup2(stream, descriptor);
      }
    }
    if (streams.terminal) {
      // Done after the dup2 so that the terminal now on standard input is the one that becomes the
      // session's controlling terminal.
      ioctl(STDIN_FILENO, TIOCSCTTY, 0);
    }
    execve(argv[0], argv.data(), envp.data());
    // A failed exec leaves with 127 through _exit, so the forked copy never returns into the
    // test's code or runs its exit handlers.
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  if (m_pid > 0) {
    EndChild(m_pid);
  }
}

bool ChildProcess::WaitForExit(double seconds, int& status) {
  if (m_pid <= 0 || !WaitForChild(m_pid, seconds, status)) {
    return false;
  }
  // Forgetting the pid once it is reaped keeps the destructor and Signal from sending to a pid the
  // system may have reused.
  m_pid = -1;
  return true;
}

bool ChildProcess::Signal(int signal) const {
  return m_pid > 0 && kill(m_pid, signal) == 0;
}

XvfbSession::XvfbSession(int width, int height, const std::vector<std::string>& options)
    : m_width(width), m_height(height) {
  // The handler is global to the process and stays in place after this session ends.
  XSetErrorHandler(IgnoreXError);
  int fds[2];
  // Without a pipe no server is started, m_display stays empty, and Ready() is false.
  if (pipe(fds) != 0) {
    return;
  }
  // An X server resets when its last client leaves, and drops a client still connecting: a
  // test's short look at the screen must not take the connection of a dialog's process that
  // comes up meanwhile.
  std::vector<std::string> arguments = {
      "Xvfb",      "-displayfd", std::to_string(fds[1]),
      "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
      "-nolisten", "tcp",        "-noreset"};
  // Because the options come after the built-in ones, a 1024×768 session with {"-dpi", "96"} runs
  // "Xvfb -displayfd N -screen 0 1024x768x24 -nolisten tcp -noreset -dpi 96".
  arguments.insert(arguments.end(), options.begin(), options.end());
  // Made before the fork: the child of a threaded process may only call what is safe after
  // a fork.
  std::vector<char*> argv;
  // Pointers are taken only after the insert above, since growing `arguments` could move its
  // strings.
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  m_pid = fork();
  if (m_pid == 0) {
    // The server inherits the pipe's write end, whose number is its -displayfd argument, and drops
    // the read end. Its own messages go to /dev/null, and execvp finds Xvfb on PATH.
    close(fds[0]);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // Closing the parent's write end makes the server the only writer, so its death ends the read
  // below with end-of-file instead of a 60 s wait.
  close(fds[1]);
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  pollfd readable{fds[0], POLLIN, 0};
  // Reads one byte at a time until a newline, with up to 60 s of waiting for each byte. A timeout,
  // a poll error or end-of-file ends the loop with whatever was read. For example, "7\n" yields
  // ":7".
  while (poll(&readable, 1, 60000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') {
      break;
    }
    number += c;
  }
  close(fds[0]);
  // With no number, the server process is still kept in m_pid and ended by the destructor, but
  // Ready() is false.
  if (!number.empty()) {
    m_display = ":" + number;
  }
}

XvfbSession::~XvfbSession() {
  if (m_pid > 0) {
    EndChild(m_pid);
  }
}

std::string XvfbSession::Run(const std::string& command) const {
  // DISPLAY is set for the command through a shell assignment prefix.
  const std::string line = "DISPLAY=" + m_display + " " + command + " 2>/dev/null";
  FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) {
    return "";
  }
  std::string output;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    output.append(buffer, got);
  }
  // Any nonzero status from pclose discards the output, so a command that printed something and
  // then failed gives an empty string.
  return pclose(pipe) == 0 ? output : "";
}

namespace {

// The window's title as its client set it: _NET_WM_NAME in UTF-8 first (SDL's dialogs name
// themselves only so, which xdotool's search cannot read), else WM_NAME.
std::string WindowTitle(::Display* display, ::Window window) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // Asks for up to 1024 32-bit units (4096 bytes) of UTF-8 text. The format-8 check means items
  // counts bytes, so longer titles are cut off.
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                         False, XInternAtom(display, "UTF8_STRING", False), &type, &format, &items,
                         &after, &data) == Success &&
      data != nullptr && format == 8) {
    title.assign(reinterpret_cast<const char*>(data), items);
  } else {
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
      title = name;
      XFree(name);
    }
  }
  // Freed after either branch, because the property call may have returned data even when the
  // WM_NAME branch ran.
  if (data != nullptr) {
    XFree(data);
  }
  return title;
}

// The first viewable window at or under `window` titled `title`.
::Window FindViewable(::Display* display, ::Window window, const std::string& title) {
  // The search is depth-first and tests the window itself before its children. A window that has
  // vanished fails XGetWindowAttributes and XQueryTree, so it yields 0 instead of ending the test.
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) != 0 &&
      attributes.map_state == IsViewable && WindowTitle(display, window) == title) {
    return window;
  }
  ::Window root = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  ::Window found = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
    // XQueryTree lists siblings from the bottom of the stacking order, so among siblings the
    // lowest match wins. The loop stops at the first window found.
    for (unsigned i = 0; i < count && found == 0; ++i) {
      found = FindViewable(display, children[i], title);
    }
    if (children != nullptr) {
      XFree(children);
    }
  }
  return found;
}

}  // namespace

// Because the connection is fresh, the answer reflects the server at the moment of the call.
// Translating to the root gives the screen position even when a window manager has reparented the
// window into a frame.
bool XvfbSession::FindWindow(const std::string& title, Window& window) const {
  ::Display* display = XOpenDisplay(m_display.c_str());
  if (display == nullptr) {
    return false;
  }
  const ::Window root = DefaultRootWindow(display);
  const ::Window found = FindViewable(display, root, title);
  XWindowAttributes attributes{};
  ::Window child = 0;
  const bool placed =
      found != 0 && XGetWindowAttributes(display, found, &attributes) != 0 &&
      XTranslateCoordinates(display, found, root, 0, 0, &window.x, &window.y, &child) != 0;
  // The connection is closed before the result is checked, so every path releases it.
  XCloseDisplay(display);
  if (!placed) {
    return false;
  }
  window.id = found;
  // The size is the client window's own and excludes any frame. A zero size returns false even
  // though the id and position were already written.
  window.width = attributes.width;
  window.height = attributes.height;
  return window.width > 0 && window.height > 0;
}

std::vector<std::uint8_t> XvfbSession::Screenshot() const {
  const std::string bytes = Run("import -window root -depth 8 rgb:-");
  // Only an exact size is accepted: 1024×768 needs 2,359,296 bytes. The first operand is cast so
  // that the product is computed in size_t.
  if (bytes.size() != static_cast<std::size_t>(m_width) * m_height * 3) {
    return {};
  }
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool XvfbSession::CloseWindow(unsigned long window) const {
  ::Display* display = XOpenDisplay(m_display.c_str());
  if (display == nullptr) {
    return false;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask, X delivers the message to the client that created the window. True
  // means only that the request was sent; the client may ignore it.
  const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
  XFlush(display);
  XCloseDisplay(display);
  return sent;
}

CoveringWindow::CoveringWindow(const XvfbSession& x, int left, int top, int width, int height,
                               unsigned long colour) {
  ::Display* display = XOpenDisplay(x.Display().c_str());
  m_display = display;
  if (display == nullptr) {
    return;
  }
  // The border width is 0, and `colour` becomes the background that fills the window.
  const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), left, top,
                                              static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, 0, colour);
  m_window = window;
  XSelectInput(display, window, ExposureMask);
  XMapRaised(display, window);
  // Focus can go only to a window that is viewable: wait for its first exposure.
  XEvent event{};
  // Blocks with no timeout until the first Expose event arrives.
  XWindowEvent(display, window, ExposureMask, &event);
  XSetInputFocus(display, window, RevertToNone, CurrentTime);
  // Shown() turns true only after the server has processed the map and focus requests.
  XSync(display, False);
  m_shown = true;
}

void CoveringWindow::MoveTo(int left, int top) const {
  if (m_display != nullptr) {
    XMoveWindow(static_cast<::Display*>(m_display), m_window, left, top);
    // The sync means the server has handled the move before MoveTo returns.
    XSync(static_cast<::Display*>(m_display), False);
  }
}

CoveringWindow::~CoveringWindow() {
  if (m_display != nullptr) {
    XCloseDisplay(static_cast<::Display*>(m_display));
  }
}

std::unique_ptr<ChildProcess> XvfbSession::StartWindowManager(const std::string& outputFile) const {
  // "--sm-disable" is passed to openbox, and DISPLAY points it at this server.
  auto manager = std::make_unique<ChildProcess>(
      std::vector<std::string>{"/usr/bin/openbox", "--sm-disable"},
      std::map<std::string, std::string>{{"DISPLAY", m_display}}, outputFile);
  // A window manager that runs names itself on the root window.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Polls every 50 ms for up to 30 s. If the fork failed, Started() is false and the loop never
  // runs.
  while (manager->Started() && std::chrono::steady_clock::now() < deadline) {
    ::Display* display = XOpenDisplay(m_display.c_str());
    if (display != nullptr) {
      Atom type = None;
      int format = 0;
      unsigned long items = 0;
      unsigned long after = 0;
      unsigned char* data = nullptr;
      const bool named =
          XGetWindowProperty(display, DefaultRootWindow(display),
                             XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                             AnyPropertyType, &type, &format, &items, &after, &data) == Success &&
          items == 1;
      if (data != nullptr) {
        XFree(data);
      }
      XCloseDisplay(display);
      if (named) {
        return manager;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // On timeout, returning null destroys `manager`, which ends openbox.
  return nullptr;
}

TopWindowsMade::TopWindowsMade(const XvfbSession& x) {
  ::Display* display = XOpenDisplay(x.Display().c_str());
  m_display = display;
  if (display != nullptr) {
    // SubstructureNotify on the root reports a CreateNotify for each new child of the root.
    // Several clients may select it at the same time.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // The sync puts the selection in effect before the constructor returns, so every window made
    // afterwards is counted.
    XSync(display, False);
  }
}

TopWindowsMade::~TopWindowsMade() {
  if (m_display != nullptr) {
    XCloseDisplay(static_cast<::Display*>(m_display));
  }
}

int TopWindowsMade::Count() {
  ::Display* display = static_cast<::Display*>(m_display);
  if (display == nullptr) {
    return 0;
  }
  // XSync brings events the server has already sent into the local queue. Only CreateNotify events
  // on the root are then drained; other event types stay queued.
  XSync(display, False);
  XEvent event{};
  while (XCheckTypedWindowEvent(display, DefaultRootWindow(display), CreateNotify, &event)) {
    // The count accumulates across calls, so each call returns the total since construction.
    ++m_count;
  }
  return m_count;
}
