#include "shell/EAGLView.h"

#include <cstdio>

#include "engine/CTouchManager.h"
#include "engine/Canvas.h"
#include "platform/DeviceFacts.h"
#include "platform/Letterbox.h"

namespace {

// GL ES 1.1 promises textures only in powers of two.
int PowerOfTwoAtLeast(int length) {
  int power = 1;
  while (power < length) {
    power *= 2;
  }
  return power;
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
  m_context = context;
  m_haveFunctions = false;
}

void EAGLView::createFramebuffer() {
  if (m_context == nullptr || m_created || !m_context->MakeCurrent()) {
    return;
  }
  // A surface of the drawable's size shows the frame as it is: the game draws straight into
  // it, without a copy.
  m_direct =
      m_context->PixelWidth() == m_drawableWidth && m_context->PixelHeight() == m_drawableHeight;
  if (!m_direct && !CreateScaledFramebuffer()) {
    return;
  }
  m_created = true;
  m_framebufferWidth = m_drawableWidth;
  m_framebufferHeight = m_drawableHeight;
  g_framebufferWidth = m_framebufferWidth;
  g_framebufferHeight = m_framebufferHeight;
}

bool EAGLView::CreateScaledFramebuffer() {
  if (!m_haveFunctions) {
    m_haveFunctions = LookUpFramebufferFunctions(m_fbo, m_context->ProcAddressLookUp());
    if (!m_haveFunctions) {
      std::printf("EAGLView: the context offers no framebuffer objects; nothing is drawn\n");
      return false;
    }
  }
  m_textureWidth = PowerOfTwoAtLeast(m_drawableWidth);
  m_textureHeight = PowerOfTwoAtLeast(m_drawableHeight);
  m_fbo.genFramebuffers(1, &m_framebuffer);
  m_fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
  glGenTextures(1, &m_colorTexture);
  glBindTexture(GL_TEXTURE_2D, m_colorTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_textureWidth, m_textureHeight, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  m_fbo.framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
                             m_colorTexture, 0);
  const GLenum status = m_fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES);
  if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
    std::printf("Failed to make complete framebuffer object %x\n", status);
  }
  return true;
}

void EAGLView::deleteFramebuffer() {
  if (m_context == nullptr || !m_context->MakeCurrent()) {
    return;
  }
  if (m_framebuffer != 0) {
    m_fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
    m_fbo.deleteFramebuffers(1, &m_framebuffer);
    m_framebuffer = 0;
  }
  if (m_colorTexture != 0) {
    glDeleteTextures(1, &m_colorTexture);
    m_colorTexture = 0;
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
  if (m_direct) {
    m_context->BindFramebuffer();
  } else {
    m_fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
  }
  glViewport(0, 0, m_framebufferWidth, m_framebufferHeight);
}

bool EAGLView::presentFramebuffer() {
  if (m_context == nullptr || !m_context->MakeCurrent()) {
    return false;
  }
  if (m_created && !m_direct) {
    m_context->BindFramebuffer();
    DrawToSurface();
  }
  m_context->Present();
  return true;
}

void EAGLView::DrawToSurface() {
  const int surfaceWidth = m_context->PixelWidth();
  const int surfaceHeight = m_context->PixelHeight();
  glViewport(0, 0, surfaceWidth, surfaceHeight);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  const LetterboxRect box =
      Letterbox(m_framebufferWidth, m_framebufferHeight, surfaceWidth, surfaceHeight);
  glViewport(box.x, surfaceHeight - box.y - box.height, box.width, box.height);

  // The game's own state around this quad is kept: blending, colour, the arrays it enables.
  const GLboolean blending = glIsEnabled(GL_BLEND);
  GLfloat color[4];
  glGetFloatv(GL_CURRENT_COLOR, color);
  glDisable(GL_BLEND);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrthof(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glBindTexture(GL_TEXTURE_2D, m_colorTexture);
  // The texture's row 0 is the framebuffer's bottom row, so no flip is needed.
  const GLfloat u = static_cast<GLfloat>(m_framebufferWidth) / static_cast<GLfloat>(m_textureWidth);
  const GLfloat v =
      static_cast<GLfloat>(m_framebufferHeight) / static_cast<GLfloat>(m_textureHeight);
  const GLfloat positions[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  const GLfloat texCoords[8] = {0, 0, u, 0, 0, v, u, v};
  glVertexPointer(2, GL_FLOAT, 0, positions);
  glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  if (blending) {
    glEnable(GL_BLEND);
  }
  glColor4f(color[0], color[1], color[2], color[3]);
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
