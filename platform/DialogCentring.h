#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

struct SDL_Window;
struct xcb_connection_t;

// Centres the dialog that SDL's X11 message box puts up for `parent` over that window, for
// the object's lifetime. SDL places the box by the parent's offset inside its own parent
// twice, so on a display without a window manager the box stands off by the game window's
// whole position, past its right edge. There, for as long as the box is up, a thread of this
// object's own places the windows being mapped, as a window manager would: the box (a window
// marked transient for the parent) centred over the parent before it first shows, every
// other window where its program asked. Where a window manager runs, it places the box, and
// this object does nothing; so too when the window is not on X11. The main thread waits for
// the box inside SDL meanwhile. Made and destroyed on the main thread.
class DialogCentring {
 public:
  explicit DialogCentring(SDL_Window* parent);
  ~DialogCentring();
  DialogCentring(const DialogCentring&) = delete;
  DialogCentring& operator=(const DialogCentring&) = delete;

 private:
  void PlaceWindows();
  void Map(std::uint32_t window);
  bool IsTheDialog(std::uint32_t window);
  void CentreOverParent(std::uint32_t dialog);

  xcb_connection_t* m_connection = nullptr;
  std::uint32_t m_root = 0;
  std::uint32_t m_parent = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_placer;
};
