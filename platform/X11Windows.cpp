#include "platform/X11Windows.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_syswm.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

xcb_window_t RootOf(xcb_connection_t* connection, int screenNumber) {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
    xcb_screen_next(&screens);
  }
  return screens.rem > 0 ? screens.data->root : 0;
}

// Waits until the server has handled every request sent so far, so that they take effect
// even when the connection closes right after.
void RoundTrip(xcb_connection_t* connection) {
  const XcbReply<xcb_get_input_focus_reply_t> synced(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// A window manager that follows the desktop's conventions names a window of its own on the
// root, which names itself; a name left by one that has ended names a window that is gone.
bool WindowManagerRuns(const X11Connection& x) {
  const xcb_atom_t check = AtomNamed(x.Get(), "_NET_SUPPORTING_WM_CHECK");
  const std::vector<std::uint32_t> named =
      PropertyValues(x.Get(), x.Root(), check, XCB_ATOM_WINDOW, 1);
  return named.size() == 1 && PropertyValues(x.Get(), named[0], check, XCB_ATOM_WINDOW, 1) == named;
}

// The windows the person sees as programs' windows: those the window manager manages, else
// the root's children.
std::vector<std::uint32_t> ProgramWindows(const X11Connection& x, bool windowManager) {
  if (windowManager) {
    return PropertyValues(x.Get(), x.Root(), AtomNamed(x.Get(), "_NET_CLIENT_LIST"),
                          XCB_ATOM_WINDOW, 4096);
  }
  const XcbReply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(x.Get(), xcb_query_tree(x.Get(), x.Root()), nullptr));
  if (tree == nullptr) {
    return {};
  }
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  return {children, children + xcb_query_tree_children_length(tree.get())};
}

// The main window of `process`, or 0. Its dialogs are transient for another window; SDL
// marks its main window transient for the root where no window manager runs.
xcb_window_t MainWindowOf(const X11Connection& x, pid_t process, bool windowManager) {
  const xcb_atom_t pidAtom = AtomNamed(x.Get(), "_NET_WM_PID");
  for (const std::uint32_t window : ProgramWindows(x, windowManager)) {
    const std::vector<std::uint32_t> pid =
        PropertyValues(x.Get(), window, pidAtom, XCB_ATOM_CARDINAL, 1);
    const std::vector<std::uint32_t> over =
        PropertyValues(x.Get(), window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1);
    if (pid.size() == 1 && pid[0] == static_cast<std::uint32_t>(process) &&
        (over.empty() || over[0] == x.Root())) {
      return window;
    }
  }
  return 0;
}

// A request to the window manager, about `window` (the root for the whole desktop).
void AskWindowManager(const X11Connection& x, xcb_window_t window, const char* request,
                      std::uint32_t value) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = AtomNamed(x.Get(), request);
  message.data.data32[0] = value;
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(x.Get(), 0, x.Root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
}

void Activate(const X11Connection& x, xcb_window_t window, bool windowManager) {
  if (windowManager) {
    // A window manager may keep the focus from a window on another desktop; a task bar goes
    // to the window's desktop first. 0xFFFFFFFF: the window is on every desktop.
    const std::vector<std::uint32_t> desktop = PropertyValues(
        x.Get(), window, AtomNamed(x.Get(), "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 1);
    const xcb_atom_t current = AtomNamed(x.Get(), "_NET_CURRENT_DESKTOP");
    if (desktop.size() == 1 && desktop[0] != 0xFFFFFFFFu &&
        PropertyValues(x.Get(), x.Root(), current, XCB_ATOM_CARDINAL, 1) != desktop) {
      AskWindowManager(x, x.Root(), "_NET_CURRENT_DESKTOP", desktop[0]);
    }
    // The source of the request: 2, a pager, as the person asked for it. A request from an
    // application (1) may be refused as a theft of the focus.
    AskWindowManager(x, window, "_NET_ACTIVE_WINDOW", 2);
  } else {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_map_window(x.Get(), window);
    xcb_configure_window(x.Get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(x.Get(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
  }
  RoundTrip(x.Get());
}

}  // namespace

xcb_atom_t AtomNamed(xcb_connection_t* connection, const char* name) {
  const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<std::uint32_t> PropertyValues(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t atom, xcb_atom_t type, std::uint32_t most) {
  const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, atom, type, 0, most), nullptr));
  if (reply == nullptr || reply->format != 32) {
    return {};
  }
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

void FreeXcbReply::operator()(void* reply) const {
  std::free(reply);
}

X11Connection::X11Connection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  Connect();
  m_window = static_cast<std::uint32_t>(info.info.x11.window);
}

X11Connection::X11Connection() {
  Connect();
}

void X11Connection::Connect() {
  int screenNumber = 0;
  m_connection = xcb_connect(nullptr, &screenNumber);
  m_root = xcb_connection_has_error(m_connection) == 0 ? RootOf(m_connection, screenNumber) : 0;
  if (m_root != 0) {
    m_closedInChildren.emplace(xcb_get_file_descriptor(m_connection));
  }
}

X11Connection::~X11Connection() {
  // Before the number can be given to another descriptor.
  m_closedInChildren.reset();
  // xcb_connect never returns null: a refused connection is closed the same way.
  if (m_connection != nullptr) {
    xcb_disconnect(m_connection);
  }
}

bool X11Connection::IsItsDialog(std::uint32_t window) const {
  return PropertyValues(m_connection, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1) ==
         std::vector<std::uint32_t>{m_window};
}

std::uint32_t X11Connection::FindItsDialog() const {
  const XcbReply<xcb_query_tree_reply_t> top(
      xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
  if (top == nullptr) {
    return 0;
  }
  const xcb_window_t* frames = xcb_query_tree_children(top.get());
  for (int i = 0; i < xcb_query_tree_children_length(top.get()); ++i) {
    if (IsItsDialog(frames[i])) {
      return frames[i];
    }
    const XcbReply<xcb_query_tree_reply_t> inside(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, frames[i]), nullptr));
    if (inside == nullptr) {
      continue;
    }
    const xcb_window_t* windows = xcb_query_tree_children(inside.get());
    for (int j = 0; j < xcb_query_tree_children_length(inside.get()); ++j) {
      if (IsItsDialog(windows[j])) {
        return windows[j];
      }
    }
  }
  return 0;
}

void ReleaseButtonsHeldOn(SDL_Window* window) {
  const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
  if ((held & (SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK)) == 0) {
    return;
  }
  const X11Connection x(window);
  if (!x.Connected()) {
    return;
  }
  // SDL's left, middle and right buttons are X's buttons 1 to 3.
  for (std::uint8_t button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_RIGHT; ++button) {
    if ((held & SDL_BUTTON(button)) == 0) {
      continue;
    }
    xcb_button_release_event_t release{};
    release.response_type = XCB_BUTTON_RELEASE;
    release.detail = button;
    release.time = XCB_CURRENT_TIME;
    release.root = x.Root();
    release.event = x.Window();
    release.child = XCB_NONE;
    release.state = static_cast<std::uint16_t>(XCB_BUTTON_MASK_1 << (button - 1));
    release.same_screen = 1;
    xcb_send_event(x.Get(), 0, x.Window(), XCB_EVENT_MASK_BUTTON_RELEASE,
                   reinterpret_cast<const char*>(&release));
  }
  // The server has sent the releases on before the connection closes.
  RoundTrip(x.Get());
}

bool BringWindowOfProcessForward(pid_t process, double seconds) {
  const X11Connection x;
  if (!x.Connected()) {
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    const bool windowManager = WindowManagerRuns(x);
    if (const xcb_window_t window = MainWindowOf(x, process, windowManager); window != 0) {
      Activate(x, window, windowManager);
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}
