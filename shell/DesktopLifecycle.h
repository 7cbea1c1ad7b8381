#pragma once

#include <SDL2/SDL.h>

class AppController;

// Turns the window's events into the application's lifecycle: focus lost is resigning
// active, minimised is the background, focus back or restored is the way back, in the order
// the platform keeps (resign before background, foreground before active). Main thread.
class DesktopLifecycle {
 public:
  explicit DesktopLifecycle(AppController& app) : m_app(app) {}

  // The launch is done: the application becomes active.
  void Launched();
  void OnWindowEvent(const SDL_WindowEvent& event);

  bool Active() const { return m_active; }
  bool InBackground() const { return m_background; }

 private:
  void ResignActive();
  void BecomeActive();

  AppController& m_app;
  bool m_active = false;
  bool m_background = false;
};

// Whether `event` asks to end the program: SDL's quit, the window manager's close, or
// Ctrl+Q (Shift may be held too, Alt and the system key not).
bool AsksToQuit(const SDL_Event& event);
