#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/GLSurface.h"

// The desktop's drawing surface: a resizable SDL window with a GL ES 1.1 context drawing into
// the window's own framebuffer. It opens at the device's size in points, scaled down with
// the aspect kept when the display's usable area is smaller, and stays hidden until the
// program has something to show in it (MakeKeyAndVisible).
class SdlGLWindow final : public GLSurface {
 public:
  // The context is current on return. Null, after a console message naming the step that
  // failed, when no window or context can be made (no display, say).
  static std::unique_ptr<SdlGLWindow> Create(const std::string& title, int pointsWidth,
                                             int pointsHeight);
  ~SdlGLWindow() override;
  SdlGLWindow(const SdlGLWindow&) = delete;
  SdlGLWindow& operator=(const SdlGLWindow&) = delete;

  [[nodiscard]] bool MakeCurrent() override;
  bool IsCurrent() const override;
  void ReleaseCurrent() override;
  ProcLookUp ProcAddressLookUp() const override;
  // Binds the window's own framebuffer (0), wherever the frame was drawn before.
  void BindFramebuffer() override;
  void Present() override;
  int PixelWidth() const override;
  int PixelHeight() const override;
  void MakeKeyAndVisible() override;

  // The window's size as SDL reports mouse positions in it.
  int WindowWidth() const;
  int WindowHeight() const;
  Uint32 WindowId() const { return SDL_GetWindowID(m_window); }
  // The SDL window, for the dialogs that stand over it.
  SDL_Window* Handle() const { return m_window; }

 private:
  SdlGLWindow() = default;
  bool Open(const std::string& title, int pointsWidth, int pointsHeight);

  bool m_videoStarted = false;
  SDL_Window* m_window = nullptr;
  SDL_GLContext m_context = nullptr;
  void (*m_bindFramebuffer)(unsigned, unsigned) = nullptr;  // glBindFramebufferOES, if offered
};
