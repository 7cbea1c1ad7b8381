#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/GLSurface.h"

// The desktop's drawing surface: an SDL window showing the device's screen at its pixel
// size, with a GL ES 1.1 context drawing into the window's own framebuffer.
class SdlGLWindow final : public GLSurface {
 public:
  // The context is current on return, and the drawable size is published as the device
  // facts g_framebufferWidth and g_framebufferHeight. Null, after a console message naming
  // the step that failed, when no window or context can be made.
  static std::unique_ptr<SdlGLWindow> Create(const std::string& title, int pixelWidth,
                                             int pixelHeight);
  ~SdlGLWindow() override;
  SdlGLWindow(const SdlGLWindow&) = delete;
  SdlGLWindow& operator=(const SdlGLWindow&) = delete;

  void BindFramebuffer() override;
  void Present() override;
  int PixelWidth() const override { return m_width; }
  int PixelHeight() const override { return m_height; }

  // The window's size as SDL reports mouse positions in it.
  int WindowWidth() const;
  int WindowHeight() const;

 private:
  SdlGLWindow() = default;
  bool Open(const std::string& title, int pixelWidth, int pixelHeight);

  bool m_videoStarted = false;
  SDL_Window* m_window = nullptr;
  SDL_GLContext m_context = nullptr;
  int m_width = 0;
  int m_height = 0;
};
