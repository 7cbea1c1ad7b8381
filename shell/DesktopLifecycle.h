#pragma once

#include <SDL2/SDL.h>

class AppController;

// Turns the window's events into the application's lifecycle: focus lost is resigning
// active, minimised is the background, restored is the foreground, in the order the platform
// keeps (resign before background, foreground before active). The application is active only
// while its window is shown and has the focus; a window that has never heard of the focus
// (no window manager gives it) counts as having it. Main thread.
class DesktopLifecycle {
 public:
  explicit DesktopLifecycle(AppController& app) : m_app(app) {}

  // The launch is done: the application becomes active.
  void Launched();
  void OnWindowEvent(const SDL_WindowEvent& event);
  // A button pressed in the window: the person is at the game whatever the focus says, and
  // a window shown again without it, where no window manager gives it back, comes back.
  void OnPressInWindow();

  // Shown, but another window has the focus.
  bool WaitsForFocus() const { return m_focusLost && !m_background; }

  bool Active() const { return m_active; }
  bool InBackground() const { return m_background; }

 private:
  void ResignActive();
  void BecomeActive();

  AppController& m_app;
  bool m_active = false;
  bool m_background = false;
  bool m_focusLost = false;  // since the last focus event, another window has the focus
};

// Whether `event` asks to end the program: SDL's quit, the window manager's close, or
// Ctrl+Q (Shift may be held too, Alt and the system key not).
bool AsksToQuit(const SDL_Event& event);
