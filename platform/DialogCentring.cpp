#include "platform/DialogCentring.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <vector>

#include "platform/StartedThread.h"

namespace {

struct FrameExtents {
  std::int32_t left = 0;
  std::int32_t top = 0;
};

// What a window manager's frame adds left of and above `window` (nothing without one).
FrameExtents FrameOf(xcb_connection_t* connection, std::uint32_t window) {
  const std::vector<std::uint32_t> sides = PropertyValues(
      connection, window, AtomNamed(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
  if (sides.size() != 4) {
    return {};
  }
  // Left, right, top, bottom.
  return {static_cast<std::int32_t>(sides[0]), static_cast<std::int32_t>(sides[2])};
}

// Does what a window asked of its own place and size, as a window manager that lets every
// program have its way.
void PassOn(xcb_connection_t* connection, const xcb_configure_request_event_t& request) {
  // The values in the order of their mask bits, as the request carries them.
  const std::uint32_t all[] = {static_cast<std::uint32_t>(request.x),
                               static_cast<std::uint32_t>(request.y),
                               request.width,
                               request.height,
                               request.border_width,
                               request.sibling,
                               request.stack_mode};
  std::vector<std::uint32_t> values;
  for (int bit = 0; bit < 7; ++bit) {
    if ((request.value_mask & (1u << bit)) != 0) {
      values.push_back(all[bit]);
    }
  }
  xcb_configure_window(connection, request.window, request.value_mask, values.data());
}

}  // namespace

DialogCentring::DialogCentring(SDL_Window* parent) : m_x(parent) {
  if (!m_x.Connected()) {
    return;
  }
  xcb_connection_t* const connection = m_x.Get();
  // Only one program may place the windows of a display: where a window manager does, the
  // request fails.
  const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
  const XcbReply<xcb_generic_error_t> refused(xcb_request_check(
      connection,
      xcb_change_window_attributes_checked(connection, m_x.Root(), XCB_CW_EVENT_MASK, &redirect)));
  m_placesWindows = refused == nullptr;
  if (!m_placesWindows) {
    // The box's creation is announced on the root; its mapping only on the box itself.
    const std::uint32_t created = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, m_x.Root(), XCB_CW_EVENT_MASK, &created);
    HoldTheParentsPicture();
    xcb_flush(connection);
  }
  m_watcher = StartedThread([this] { Watch(); });
}

DialogCentring::~DialogCentring() {
  if (m_watcher.joinable()) {
    m_stop = true;
    m_watcher.join();
  }
  if (m_picture != 0) {
    const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(m_x.Get(), m_x.Window(), XCB_CW_BACK_PIXMAP, &none);
    xcb_free_pixmap(m_x.Get(), m_picture);
    xcb_flush(m_x.Get());
  }
  // Closing the connection (X11Connection) hands the placing of windows back.
}

// The main thread waits for the box and cannot draw: where the box leaves a part of the
// parent (moved to the centre, or dragged by the person), the X server fills it with the
// parent's background. Until the box has gone, that background is the picture the parent
// shows now, the box not yet over it.
void DialogCentring::HoldTheParentsPicture() {
  xcb_connection_t* const connection = m_x.Get();
  const XcbReply<xcb_get_geometry_reply_t> parent(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, m_x.Window()), nullptr));
  if (parent == nullptr) {
    return;
  }
  m_picture = xcb_generate_id(connection);
  xcb_create_pixmap(connection, parent->depth, m_picture, m_x.Window(), parent->width,
                    parent->height);
  const xcb_gcontext_t copier = xcb_generate_id(connection);
  xcb_create_gc(connection, copier, m_picture, 0, nullptr);
  xcb_copy_area(connection, m_x.Window(), m_picture, copier, 0, 0, 0, 0, parent->width,
                parent->height);
  xcb_free_gc(connection, copier);
  xcb_change_window_attributes(connection, m_x.Window(), XCB_CW_BACK_PIXMAP, &m_picture);
}

void DialogCentring::Watch() {
  xcb_connection_t* const connection = m_x.Get();
  pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
  while (!m_stop && xcb_connection_has_error(connection) == 0) {
    poll(&readable, 1, 20);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const XcbReply<xcb_generic_event_t> owned(event);
      switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST:
          Map(reinterpret_cast<xcb_map_request_event_t*>(event)->window);
          break;
        case XCB_CONFIGURE_REQUEST:
          PassOn(connection, *reinterpret_cast<xcb_configure_request_event_t*>(event));
          break;
        case XCB_CIRCULATE_REQUEST: {
          const auto* request = reinterpret_cast<xcb_circulate_request_event_t*>(event);
          xcb_circulate_window(connection, request->place, request->window);
          break;
        }
        case XCB_CREATE_NOTIFY:
          WatchForMapping(reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
          break;
        case XCB_MAP_NOTIFY: {
          const std::uint32_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
          if (!m_centred && m_x.IsItsDialog(window)) {
            CentreOverParent(window);
          }
          break;
        }
      }
      xcb_flush(connection);
    }
  }
}

void DialogCentring::Map(std::uint32_t window) {
  if (m_x.IsItsDialog(window)) {
    CentreOverParent(window);
  }
  xcb_map_window(m_x.Get(), window);
}

// A window manager puts the new window in a frame before it maps it, so its mapping is heard
// on the window itself. It may be mapped already by now.
void DialogCentring::WatchForMapping(std::uint32_t window) {
  xcb_connection_t* const connection = m_x.Get();
  const std::uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &structure);
  const XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr));
  if (attributes != nullptr && attributes->map_state != XCB_MAP_STATE_UNMAPPED && !m_centred &&
      m_x.IsItsDialog(window)) {
    CentreOverParent(window);
  }
}

void DialogCentring::CentreOverParent(std::uint32_t dialog) {
  xcb_connection_t* const connection = m_x.Get();
  const XcbReply<xcb_get_geometry_reply_t> box(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, dialog), nullptr));
  const XcbReply<xcb_get_geometry_reply_t> parent(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, m_x.Window()), nullptr));
  const XcbReply<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, m_x.Window(), m_x.Root(), 0, 0), nullptr));
  if (box == nullptr || parent == nullptr || corner == nullptr) {
    return;
  }
  // A window manager places the frame where the box is asked to go: the box itself then
  // stands the frame's edges further right and down.
  const FrameExtents frame = FrameOf(connection, dialog);
  const std::uint32_t place[] = {
      static_cast<std::uint32_t>(corner->dst_x + (parent->width - box->width) / 2 - frame.left),
      static_cast<std::uint32_t>(corner->dst_y + (parent->height - box->height) / 2 - frame.top)};
  xcb_configure_window(connection, dialog, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
  m_centred = true;
}
