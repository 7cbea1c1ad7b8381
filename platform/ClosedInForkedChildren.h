#pragma once

// For its lifetime, a descriptor that every child made by fork() without exec closes before
// it runs anything else. SDL shows its X11 dialogs in such a child, which would otherwise keep
// the game's own connections to the display, and what the server ties to them (the placing
// of every window of a display without a window manager), for as long as its dialog is up,
// even after the game is killed. Only close(2) runs in the child: the parent has threads, and
// any lock of the descriptor's owner may be held at the fork. posix_spawn runs no fork
// handlers; its children are given their descriptors one by one. A few at a time; made and
// destroyed on any thread, before the descriptor is closed.
class ClosedInForkedChildren {
 public:
  explicit ClosedInForkedChildren(int descriptor);
  ~ClosedInForkedChildren();
  ClosedInForkedChildren(const ClosedInForkedChildren&) = delete;
  ClosedInForkedChildren& operator=(const ClosedInForkedChildren&) = delete;

 private:
  int m_slot = -1;  // none free: the descriptor stays open in children
};
