#pragma once

#include <span>

#include "platform/GLSurface.h"
#include "platform/TouchEvent.h"

// The view the whole game is drawn on. The game sees a framebuffer of the device's screen in
// pixels (the drawable), set up lazily by setFramebuffer in the view's context: its size is
// what g_framebufferWidth and g_framebufferHeight say. The frame is drawn straight into the
// surface: on a surface of another size the canvas is drawn scaled, with its aspect kept and
// letterboxed, so a window of any size shows the whole screen without a copy. Touches that
// land on the view go to the touch manager. Owned by the root view controller; main thread
// only.
class EAGLView {
 public:
  // The drawable's size in pixels.
  EAGLView(int drawableWidth, int drawableHeight);
  ~EAGLView();
  EAGLView(const EAGLView&) = delete;
  EAGLView& operator=(const EAGLView&) = delete;

  // The surface whose context the framebuffer lives in (not owned), or null.
  GLSurface* context() const { return m_context; }
  // Another context drops the framebuffer (in the old one) and leaves no context current on
  // the thread; the same again changes nothing.
  void setContext(GLSurface* context);

  // Create only with a context and when there is no framebuffer yet; it publishes the size as
  // g_framebufferWidth and g_framebufferHeight, and where the canvas lands on the surface.
  // A surface framebuffer that is not complete is logged and drawn into all the same.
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
  // Whether the frame fills the surface pixel for pixel (no scaling needed).
  bool drawsDirectly() const { return m_created && m_direct; }

 private:
  GLSurface* m_context = nullptr;
  const int m_drawableWidth;
  const int m_drawableHeight;
  int m_framebufferWidth = 0;
  int m_framebufferHeight = 0;
  bool m_created = false;
  bool m_direct = false;
};
