#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "ShellFixture.h"
#include "shell/DesktopLifecycle.h"

// The whole application on a tablet's headless surface, made active and sent window events as
// the desktop does.
class LifecycleFixture : public ShellFixture {
 protected:
  void LaunchOnTablet() {
    SetCurrentDevice(*FindDeviceProfile("ipad"));
    m_app = std::make_unique<AppController>(m_loop);
    ASSERT_TRUE(m_app->didFinishLaunching(HeadlessGLSurface::Create(768, 1024)));
    m_lifecycle = std::make_unique<DesktopLifecycle>(*m_app);
    m_lifecycle->Launched();
  }

  void SendWindowEvent(Uint8 windowEvent) {
    SDL_WindowEvent event{};
    event.type = SDL_WINDOWEVENT;
    event.event = windowEvent;
    m_lifecycle->OnWindowEvent(event);
  }

  std::unique_ptr<DesktopLifecycle> m_lifecycle;
};
