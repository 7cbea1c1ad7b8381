#include "platform/SdlGLWindow.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstdio>

#include "platform/Letterbox.h"

namespace {

// Room for the window's title bar and frame, which the usable area does not leave out.
constexpr int kDecorationHeight = 48;
constexpr int kDecorationWidth = 16;

bool Fail(const char* step) {
  std::printf("window: %s failed (%s); the game does not start\n", step, SDL_GetError());
  return false;
}

}  // namespace

std::unique_ptr<SdlGLWindow> SdlGLWindow::Create(const std::string& title, int pointsWidth,
                                                 int pointsHeight) {
  std::unique_ptr<SdlGLWindow> window(new SdlGLWindow());
  if (!window->Open(title, pointsWidth, pointsHeight)) {
    return nullptr;
  }
  return window;
}

bool SdlGLWindow::Open(const std::string& title, int pointsWidth, int pointsHeight) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Fail("starting SDL's video");
  }
  m_videoStarted = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  FittedSize size{pointsWidth, pointsHeight};
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    size = FitInside(pointsWidth, pointsHeight, usable.w - kDecorationWidth,
                     usable.h - kDecorationHeight);
  }
  // The click that brings a paused game back acts at once, as a touch on a device does: SDL
  // would drop a press that comes with the focus.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  m_window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                       size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (m_window == nullptr) {
    return Fail("creating the window");
  }
  m_context = SDL_GL_CreateContext(m_window);
  if (m_context == nullptr) {
    return Fail("creating a GL ES 1.1 context");
  }
  if (!MakeCurrent()) {
    return Fail("making the context current");
  }
  // The desktop loop paces itself (a swap interval is not honoured everywhere, Xvfb for one);
  // a swap that also waited for the display would beat against that pacing.
  SDL_GL_SetSwapInterval(0);
  m_bindFramebuffer =
      reinterpret_cast<PFNGLBINDFRAMEBUFFEROESPROC>(SDL_GL_GetProcAddress("glBindFramebufferOES"));
  return true;
}

SdlGLWindow::~SdlGLWindow() {
  if (m_context != nullptr) {
    SDL_GL_DeleteContext(m_context);
  }
  if (m_window != nullptr) {
    SDL_DestroyWindow(m_window);
  }
  if (m_videoStarted) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool SdlGLWindow::MakeCurrent() {
  return SDL_GL_MakeCurrent(m_window, m_context) == 0;
}

bool SdlGLWindow::IsCurrent() const {
  return SDL_GL_GetCurrentContext() == m_context;
}

void SdlGLWindow::ReleaseCurrent() {
  SDL_GL_MakeCurrent(m_window, nullptr);
}

GLSurface::ProcLookUp SdlGLWindow::ProcAddressLookUp() const {
  return SDL_GL_GetProcAddress;
}

void SdlGLWindow::BindFramebuffer() {
  if (m_bindFramebuffer != nullptr) {
    m_bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
  }
}

void SdlGLWindow::Present() {
  SDL_GL_SwapWindow(m_window);
}

int SdlGLWindow::PixelWidth() const {
  int width = 0;
  SDL_GL_GetDrawableSize(m_window, &width, nullptr);
  return width;
}

int SdlGLWindow::PixelHeight() const {
  int height = 0;
  SDL_GL_GetDrawableSize(m_window, nullptr, &height);
  return height;
}

void SdlGLWindow::MakeKeyAndVisible() {
  SDL_ShowWindow(m_window);
  SDL_RaiseWindow(m_window);
}

int SdlGLWindow::WindowWidth() const {
  int width = 0;
  SDL_GetWindowSize(m_window, &width, nullptr);
  return width;
}

int SdlGLWindow::WindowHeight() const {
  int height = 0;
  SDL_GetWindowSize(m_window, nullptr, &height);
  return height;
}
