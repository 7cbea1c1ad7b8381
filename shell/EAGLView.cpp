#include "shell/EAGLView.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstdio>

#include "engine/CTouchManager.h"
#include "engine/Canvas.h"
#include "platform/DeviceFacts.h"
#include "platform/Letterbox.h"

namespace {

// The framebuffer bound for drawing (the window's own, or the offscreen one) is checked; one
// that is not complete is drawn into all the same, and the line says why the picture may be
// wrong.
void ReportIncompleteFramebuffer(const GLSurface& surface) {
  const GLSurface::ProcLookUp lookUp = surface.ProcAddressLookUp();
  const auto checkStatus = lookUp != nullptr ? reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSOESPROC>(
                                                   lookUp("glCheckFramebufferStatusOES"))
                                             : nullptr;
  if (checkStatus == nullptr) {
    return;
  }
  const GLenum status = checkStatus(GL_FRAMEBUFFER_OES);
  if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
    std::printf("Failed to make complete framebuffer object %x\n", status);
  }
}

}  // namespace

EAGLView::EAGLView(int drawableWidth, int drawableHeight)
    : m_drawableWidth(drawableWidth), m_drawableHeight(drawableHeight) {}

EAGLView::~EAGLView() {
  deleteFramebuffer();
}

void EAGLView::setContext(GLSurface* context) {
  if (context == m_context) {
    return;
  }
  deleteFramebuffer();
  GLSurface* const previous = m_context;
  m_context = context;
  // The thread is left with no context current: setFramebuffer makes this one current when
  // a frame needs it.
  if (GLSurface* const either = context != nullptr ? context : previous) {
    either->ReleaseCurrent();
  }
}

void EAGLView::createFramebuffer() {
  if (m_context == nullptr || m_created || !m_context->MakeCurrent()) {
    return;
  }
  m_direct =
      m_context->PixelWidth() == m_drawableWidth && m_context->PixelHeight() == m_drawableHeight;
  m_created = true;
  m_framebufferWidth = m_drawableWidth;
  m_framebufferHeight = m_drawableHeight;
  g_framebufferWidth = m_framebufferWidth;
  g_framebufferHeight = m_framebufferHeight;
  m_context->BindFramebuffer();
  ReportIncompleteFramebuffer(*m_context);
}

void EAGLView::deleteFramebuffer() {
  if (m_created) {
    SetCanvasTarget(0, 0, 0, 0);
  }
  m_created = false;
}

void EAGLView::setFramebuffer() {
  if (m_context == nullptr || !m_context->MakeCurrent()) {
    return;
  }
  createFramebuffer();
  if (!m_created) {
    return;
  }
  m_context->BindFramebuffer();
  if (m_direct) {
    SetCanvasTarget(0, 0, 0, 0);
    return;
  }
  // Drawn at the surface's own size rather than drawn whole and copied scaled: on a software
  // renderer every pixel costs, and the scaled picture has fewer of them.
  const int surfaceHeight = m_context->PixelHeight();
  const LetterboxRect box =
      Letterbox(m_framebufferWidth, m_framebufferHeight, m_context->PixelWidth(), surfaceHeight);
  SetCanvasTarget(box.x, surfaceHeight - box.y - box.height, box.width, box.height);
}

bool EAGLView::presentFramebuffer() {
  if (m_context == nullptr || !m_context->MakeCurrent()) {
    return false;
  }
  m_context->Present();
  return true;
}

void EAGLView::layoutSubviews() {
  deleteFramebuffer();
  setNeedsDisplay();
}

void EAGLView::setNeedsDisplay() {
  ForceWholeCanvasFrame();
}

void EAGLView::touchesBegan(std::span<const PlatformTouch> touches) {
  g_touchManager.TouchesBegan(touches);
}

void EAGLView::touchesMoved(std::span<const PlatformTouch> touches) {
  g_touchManager.TouchesMoved(touches);
}

void EAGLView::touchesEnded(std::span<const PlatformTouch> touches) {
  g_touchManager.TouchesEnded(touches);
}

void EAGLView::touchesCancelled(std::span<const PlatformTouch> touches) {
  g_touchManager.TouchesCancelled(touches);
}

void EAGLView::touchEvent(const TouchEvent& event) {
  g_touchManager.HandleEvent(event);
}
