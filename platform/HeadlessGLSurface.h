#pragma once

#include <EGL/egl.h>
#include <GLES/gl.h>

#include <memory>

#include "platform/GLSurface.h"

// A GL ES 1.1 context without any window: Mesa's software renderer through EGL's
// surfaceless platform, drawing into a framebuffer object of the given pixel size. Used by
// the tests and by the screenshot tool.
class HeadlessGLSurface final : public GLSurface {
 public:
  // The context is current and its framebuffer bound on return, and the framebuffer size is
  // published as the device facts g_framebufferWidth and g_framebufferHeight. Null, after a console
  // message naming the step that failed, when no such context can be made.
  static std::unique_ptr<HeadlessGLSurface> Create(int pixelWidth, int pixelHeight);
  ~HeadlessGLSurface() override;
  HeadlessGLSurface(const HeadlessGLSurface&) = delete;
  HeadlessGLSurface& operator=(const HeadlessGLSurface&) = delete;

  [[nodiscard]] bool MakeCurrent() override;
  bool IsCurrent() const override;
  void ReleaseCurrent() override;
  ProcLookUp ProcAddressLookUp() const override;
  void BindFramebuffer() override;
  void Present() override;
  int PixelWidth() const override { return m_width; }
  int PixelHeight() const override { return m_height; }
  void MakeKeyAndVisible() override {}

 private:
  HeadlessGLSurface(int pixelWidth, int pixelHeight);
  bool CreateContext();
  bool CreateFramebuffer();

  int m_width;
  int m_height;
  EGLDisplay m_display = EGL_NO_DISPLAY;
  EGLContext m_context = EGL_NO_CONTEXT;
  GLuint m_framebuffer = 0;
  GLuint m_colorBuffer = 0;
};
