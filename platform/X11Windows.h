#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ClosedInForkedChildren.h"

struct SDL_Window;
struct xcb_connection_t;

// A connection of its own to the display SDL shows its windows on, for a helper thread that
// watches the game's dialogs while the main thread waits inside SDL. The queries below are
// made on it; the thread that uses the connection owns it. A child forked meanwhile (the one
// SDL shows the dialog in) closes it.
class X11Connection {
 public:
  // Connects when `window` is an X11 window; otherwise (or when the display refuses)
  // Connected() is false and nothing else may be asked.
  explicit X11Connection(SDL_Window* window);
  // Connects to the display that DISPLAY names, to ask about other programs' windows; Window()
  // is 0.
  X11Connection();
  ~X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  bool Connected() const { return m_connection != nullptr && m_root != 0; }
  xcb_connection_t* Get() const { return m_connection; }
  std::uint32_t Root() const { return m_root; }
  // The X window of the SDL window it was made for.
  std::uint32_t Window() const { return m_window; }

  // Whether `window` is marked transient for Window(): SDL's dialogs over it are.
  bool IsItsDialog(std::uint32_t window) const;
  // A window transient for Window() among the root's children and theirs (a window manager
  // puts each window in a frame of its own), or 0.
  std::uint32_t FindItsDialog() const;

 private:
  void Connect();

  xcb_connection_t* m_connection = nullptr;
  std::uint32_t m_root = 0;
  std::uint32_t m_window = 0;
  std::optional<ClosedInForkedChildren> m_closedInChildren;
};

// SDL hears of a button's release only through the window the button was pressed in; a window
// hidden with the button held never does, and SDL goes on holding it: the next press counts
// as no change and is swallowed, and the motion after it passes for a drag that began before.
// Tells SDL, as the X server would have, that the buttons it holds on `window` were let go
// of; its releases come as SDL events of their own. Nothing when the window is not on X11.
void ReleaseButtonsHeldOn(SDL_Window* window);

// Brings the window of the program running as `process` to the front on the display that
// DISPLAY names, as a click on it in a task bar would: a window manager is asked to activate
// it (it shows a minimised window and switches to its desktop); without one it is mapped,
// raised and given the focus. Looks for up to `seconds`, since a program just started may not
// show its window yet. False when none showed, or there is no X display.
bool BringWindowOfProcessForward(pid_t process, double seconds);

// The atom of `name` on the display, made when it has none yet; XCB_ATOM_NONE (0) when the
// display does not answer.
std::uint32_t AtomNamed(xcb_connection_t* connection, const char* name);

// The first `most` 32-bit values of the property `atom` of `window`, of type `type`; none
// when the window has no such property (or is gone).
std::vector<std::uint32_t> PropertyValues(xcb_connection_t* connection, std::uint32_t window,
                                          std::uint32_t atom, std::uint32_t type,
                                          std::uint32_t most);

// Frees what xcb hands out with malloc.
struct FreeXcbReply {
  void operator()(void* reply) const;
};
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, FreeXcbReply>;
