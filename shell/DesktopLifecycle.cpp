/*
 * Turns SDL window events into the application's lifecycle calls using three flags: active,
 * background and focus lost. ResignActive and BecomeActive act only when the active flag changes,
 * so a minimise followed by a hide calls the application once. Going to the background resigns
 * active first; coming back to the foreground becomes active only when the focus was not lost
 * meanwhile.
 */
#include "shell/DesktopLifecycle.h"

#include "platform/ApplicationState.h"
#include "platform/NotificationCenter.h"
#include "shell/AppController.h"

void DesktopLifecycle::Launched() {
  BecomeActive();
}

void DesktopLifecycle::OnWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      m_focusLost = true;
      ResignActive();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      m_focusLost = false;
      // Focus gained while minimised waits for the restore, which then becomes active.
      if (!m_background) {
        BecomeActive();
      }
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      // Resigning first keeps the platform's order: the application is never active when it enters
      // the background.
      ResignActive();
      if (!m_background) {
        m_background = true;
        SetApplicationState(kApplicationBackground);
        m_app.applicationDidEnterBackground();
      }
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      if (m_background) {
        m_background = false;
        SetApplicationState(kApplicationInactive);
        m_app.applicationWillEnterForeground();
        // Shown again behind another program's window (a desktop switched away and back),
        // the window is still without the focus: the game waits for it in the foreground.
        if (!m_focusLost) {
          BecomeActive();
        }
      }
      break;
    default:
      break;
  }
}

void DesktopLifecycle::OnPressInWindow() {
  if (WaitsForFocus()) {
    m_focusLost = false;
    BecomeActive();
  }
}

void DesktopLifecycle::ResignActive() {
  if (m_active) {
    m_active = false;
    // Focus lost while in the background keeps the background state and only makes the resign
    // call.
    if (!m_background) {
      SetApplicationState(kApplicationInactive);
    }
    m_app.applicationWillResignActive();
  }
}

void DesktopLifecycle::BecomeActive() {
  if (!m_active) {
    m_active = true;
    SetApplicationState(kApplicationActive);
    m_app.applicationDidBecomeActive();
    // Posted after the application's own call, so observers see it already active.
    DefaultNotificationCenter().Post(kApplicationDidBecomeActive);
  }
}

bool AsksToQuit(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN: {
      const Uint16 modifiers = event.key.keysym.mod;
      // KMOD_CTRL covers both Ctrl keys, so either one counts.
      return event.key.keysym.sym == SDLK_q && (modifiers & KMOD_CTRL) != 0 &&
             (modifiers & (KMOD_ALT | KMOD_GUI)) == 0;
    }
    default:
      return false;
  }
}
