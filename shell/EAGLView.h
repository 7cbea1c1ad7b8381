#pragma once

#include <span>

#include "platform/FramebufferFunctions.h"
#include "platform/GLSurface.h"
#include "platform/TouchEvent.h"

// The view the whole game is drawn on. The game draws into a framebuffer of the device's
// screen in pixels (the drawable), made lazily by setFramebuffer in the view's context. A
// surface of that size is the framebuffer itself; on one of another size the frame is drawn
// offscreen and a present shows it scaled with its aspect kept and letterboxed, so a window
// of any size shows the whole screen. Touches that land on the view go to the touch
// manager. Owned by the root view controller; main thread only.
class EAGLView {
 public:
  // The drawable's size in pixels.
  EAGLView(int drawableWidth, int drawableHeight);
  ~EAGLView();
  EAGLView(const EAGLView&) = delete;
  EAGLView& operator=(const EAGLView&) = delete;

  // The surface whose context the framebuffer lives in (not owned), or null.
  GLSurface* context() const { return m_context; }
  // Another context drops the framebuffer (in the old one); the same again changes nothing.
  void setContext(GLSurface* context);

  // Both only with a context; create also only when there is no framebuffer yet. Creating
  // publishes the size as g_framebufferWidth and g_framebufferHeight.
  void createFramebuffer();
  void deleteFramebuffer();

  // Makes the context current and binds the framebuffer, creating it first when needed.
  void setFramebuffer();
  // Shows the framebuffer on the surface; false without a context.
  bool presentFramebuffer();

  // The drawable's size may have changed: the next setFramebuffer makes a new framebuffer,
  // and the next frame is drawn whole.
  void layoutSubviews();
  // The surface lost what it showed (a window uncovered): the next frame is drawn whole,
  // also when it equals the last one.
  void setNeedsDisplay();

  void touchesBegan(std::span<const PlatformTouch> touches);
  void touchesMoved(std::span<const PlatformTouch> touches);
  void touchesEnded(std::span<const PlatformTouch> touches);
  void touchesCancelled(std::span<const PlatformTouch> touches);
  // One event of one touch, passed on as the call of its phase above.
  void touchEvent(const TouchEvent& event);

  int framebufferWidth() const { return m_framebufferWidth; }
  int framebufferHeight() const { return m_framebufferHeight; }
  bool hasFramebuffer() const { return m_created; }
  // Whether the frame is drawn straight into the surface (no scaling needed).
  bool drawsDirectly() const { return m_created && m_direct; }

 private:
  // An offscreen framebuffer with a colour texture, for a surface of another size.
  bool CreateScaledFramebuffer();
  // Draws the framebuffer's texture into the bound surface framebuffer, letterboxed.
  void DrawToSurface();

  GLSurface* m_context = nullptr;
  FramebufferFunctions m_fbo;
  bool m_haveFunctions = false;
  const int m_drawableWidth;
  const int m_drawableHeight;
  int m_framebufferWidth = 0;
  int m_framebufferHeight = 0;
  int m_textureWidth = 0;  // the colour texture's size: powers of two, at least the drawable
  int m_textureHeight = 0;
  bool m_created = false;
  bool m_direct = false;
  unsigned m_framebuffer = 0;
  unsigned m_colorTexture = 0;
};
