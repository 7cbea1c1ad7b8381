#include "platform/X11Windows.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_syswm.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_window_t RootOf(xcb_connection_t* connection, int screenNumber) {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
    xcb_screen_next(&screens);
  }
  return screens.rem > 0 ? screens.data->root : 0;
}

}  // namespace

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
  int screenNumber = 0;
  m_connection = xcb_connect(nullptr, &screenNumber);
  m_root = xcb_connection_has_error(m_connection) == 0 ? RootOf(m_connection, screenNumber) : 0;
  m_window = static_cast<std::uint32_t>(info.info.x11.window);
}

X11Connection::~X11Connection() {
  // xcb_connect never returns null: a refused connection is closed the same way.
  if (m_connection != nullptr) {
    xcb_disconnect(m_connection);
  }
}

bool X11Connection::IsItsDialog(std::uint32_t window) const {
  const XcbReply<xcb_get_property_reply_t> owner(xcb_get_property_reply(
      m_connection,
      xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
      nullptr));
  return owner != nullptr && xcb_get_property_value_length(owner.get()) == 4 &&
         *static_cast<const xcb_window_t*>(xcb_get_property_value(owner.get())) == m_window;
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
  // A round trip: the server has sent the releases on before the connection closes.
  const XcbReply<xcb_get_input_focus_reply_t> synced(
      xcb_get_input_focus_reply(x.Get(), xcb_get_input_focus(x.Get()), nullptr));
}
