#include "platform/SdlGLWindow.h"

#include <GLES/gl.h>

#include <cstdio>

#include "platform/DeviceFacts.h"

namespace {

bool Fail(const char* step) {
  std::fprintf(stderr, "window: %s failed: %s\n", step, SDL_GetError());
  return false;
}

}  // namespace

std::unique_ptr<SdlGLWindow> SdlGLWindow::Create(const std::string& title, int pixelWidth,
                                                 int pixelHeight) {
  std::unique_ptr<SdlGLWindow> window(new SdlGLWindow());
  if (!window->Open(title, pixelWidth, pixelHeight)) {
    return nullptr;
  }
  g_framebufferWidth = window->m_width;
  g_framebufferHeight = window->m_height;
  return window;
}

bool SdlGLWindow::Open(const std::string& title, int pixelWidth, int pixelHeight) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Fail("starting SDL's video");
  }
  m_videoStarted = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              pixelWidth, pixelHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (m_window == nullptr) {
    return Fail("creating the window");
  }
  m_context = SDL_GL_CreateContext(m_window);
  if (m_context == nullptr) {
    return Fail("creating a GL ES 1.1 context");
  }
  if (SDL_GL_MakeCurrent(m_window, m_context) != 0) {
    return Fail("making the context current");
  }
  SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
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

void SdlGLWindow::BindFramebuffer() {
  SDL_GL_MakeCurrent(m_window, m_context);
}

void SdlGLWindow::Present() {
  SDL_GL_SwapWindow(m_window);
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
