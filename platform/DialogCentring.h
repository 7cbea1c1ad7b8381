#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/X11Windows.h"

struct SDL_Window;

// Centres the dialog that SDL's X11 message box puts up for `parent` over that window, for
// the object's lifetime. SDL asks for a place a third of the way down the parent, reckoned
// from the parent's offset inside its own parent twice. On a display without a window
// manager the box would so stand off by the game window's whole position, past its right
// edge: there, for as long as the box is up, a thread of this object's own places the
// windows being mapped, as a window manager would: the box (a window marked transient for
// the parent) centred over the parent before it first shows, every other window where its
// program asked. Where a window manager runs, it puts the box where SDL asked, above the
// middle of a tall window; the thread asks it to move the box to the centre as soon as the
// box shows, and the parent keeps its picture where the box leaves it. When the window is
// not on X11, this object does nothing. The main thread waits for the box inside SDL
// meanwhile. Made and destroyed on the main thread.
class DialogCentring {
 public:
  explicit DialogCentring(SDL_Window* parent);
  ~DialogCentring();
  DialogCentring(const DialogCentring&) = delete;
  DialogCentring& operator=(const DialogCentring&) = delete;

  // No window manager runs on the parent's display: this object places the windows, and
  // nothing draws the dialog a title bar.
  bool PlacesWindows() const { return m_placesWindows; }

 private:
  void HoldTheParentsPicture();
  void Watch();
  void Map(std::uint32_t window);
  void WatchForMapping(std::uint32_t window);
  void CentreOverParent(std::uint32_t dialog);

  X11Connection m_x;
  bool m_placesWindows = false;
  std::uint32_t m_picture = 0;  // the parent's background while the box is up
  bool m_centred = false;       // the watching thread's
  std::atomic<bool> m_stop{false};
  std::thread m_watcher;
};
