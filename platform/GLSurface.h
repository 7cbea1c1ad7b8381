#pragma once

// Where the game draws: a desktop window or an offscreen framebuffer. The surface owns its
// GL ES 1.1 context, which is current on the creating thread while the surface lives.
class GLSurface {
 public:
  virtual ~GLSurface() = default;

  // Binds the framebuffer that the next frame draws into.
  virtual void BindFramebuffer() = 0;
  // Shows the finished frame (a window swaps its buffers; an offscreen surface keeps it).
  virtual void Present() = 0;

  // The framebuffer's size in pixels.
  virtual int PixelWidth() const = 0;
  virtual int PixelHeight() const = 0;
};
