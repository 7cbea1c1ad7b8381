#include "platform/DialogCentring.h"

#include <SDL2/SDL_syswm.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

xcb_window_t RootOf(xcb_connection_t* connection, int screenNumber) {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
    xcb_screen_next(&screens);
  }
  return screens.rem > 0 ? screens.data->root : 0;
}

}  // namespace

DialogCentring::DialogCentring(SDL_Window* parent) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (parent == nullptr || SDL_GetWindowWMInfo(parent, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  // A connection of its own on SDL's display, made before SDL forks the box's process.
  int screenNumber = 0;
  m_connection = xcb_connect(nullptr, &screenNumber);
  m_root = xcb_connection_has_error(m_connection) == 0 ? RootOf(m_connection, screenNumber) : 0;
  // Only one program may place the windows of a display: where a window manager does, the
  // request fails.
  const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
  const ReplyPointer<xcb_generic_error_t> refused(
      m_root == 0
          ? nullptr
          : xcb_request_check(m_connection, xcb_change_window_attributes_checked(
                                                m_connection, m_root, XCB_CW_EVENT_MASK, &events)));
  if (m_root == 0 || refused != nullptr) {
    return;
  }
  m_parent = static_cast<std::uint32_t>(info.info.x11.window);
  m_placer = std::thread([this] { PlaceWindows(); });
}

DialogCentring::~DialogCentring() {
  if (m_placer.joinable()) {
    m_stop = true;
    m_placer.join();
  }
  // Closing the connection hands the placing of windows back.
  if (m_connection != nullptr) {
    xcb_disconnect(m_connection);
  }
}

void DialogCentring::PlaceWindows() {
  pollfd connection{xcb_get_file_descriptor(m_connection), POLLIN, 0};
  while (!m_stop && xcb_connection_has_error(m_connection) == 0) {
    poll(&connection, 1, 20);
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
      const ReplyPointer<xcb_generic_event_t> owned(event);
      switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST:
          Map(reinterpret_cast<xcb_map_request_event_t*>(event)->window);
          break;
        case XCB_CONFIGURE_REQUEST: {
          const auto* request = reinterpret_cast<xcb_configure_request_event_t*>(event);
          // The values in the order of their mask bits, as the request carries them.
          const std::uint32_t all[] = {static_cast<std::uint32_t>(request->x),
                                       static_cast<std::uint32_t>(request->y),
                                       request->width,
                                       request->height,
                                       request->border_width,
                                       request->sibling,
                                       request->stack_mode};
          std::vector<std::uint32_t> values;
          for (int bit = 0; bit < 7; ++bit) {
            if ((request->value_mask & (1u << bit)) != 0) {
              values.push_back(all[bit]);
            }
          }
          xcb_configure_window(m_connection, request->window, request->value_mask, values.data());
          break;
        }
        case XCB_CIRCULATE_REQUEST: {
          const auto* request = reinterpret_cast<xcb_circulate_request_event_t*>(event);
          xcb_circulate_window(m_connection, request->place, request->window);
          break;
        }
      }
      xcb_flush(m_connection);
    }
  }
}

void DialogCentring::Map(std::uint32_t window) {
  if (IsTheDialog(window)) {
    CentreOverParent(window);
  }
  xcb_map_window(m_connection, window);
}

bool DialogCentring::IsTheDialog(std::uint32_t window) {
  const ReplyPointer<xcb_get_property_reply_t> owner(xcb_get_property_reply(
      m_connection,
      xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
      nullptr));
  return owner != nullptr && xcb_get_property_value_length(owner.get()) == 4 &&
         *static_cast<const xcb_window_t*>(xcb_get_property_value(owner.get())) == m_parent;
}

void DialogCentring::CentreOverParent(std::uint32_t dialog) {
  const ReplyPointer<xcb_get_geometry_reply_t> box(
      xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, dialog), nullptr));
  const ReplyPointer<xcb_get_geometry_reply_t> parent(
      xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_parent), nullptr));
  const ReplyPointer<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
      m_connection, xcb_translate_coordinates(m_connection, m_parent, m_root, 0, 0), nullptr));
  if (box == nullptr || parent == nullptr || corner == nullptr) {
    return;
  }
  const std::uint32_t place[] = {
      static_cast<std::uint32_t>(corner->dst_x + (parent->width - box->width) / 2),
      static_cast<std::uint32_t>(corner->dst_y + (parent->height - box->height) / 2)};
  xcb_configure_window(m_connection, dialog, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
}
