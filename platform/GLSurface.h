#pragma once

// Where the game draws: a desktop window or an offscreen framebuffer. The surface owns its
// GL ES 1.1 context, made current on the creating thread when the surface is made; who draws
// makes it current again (MakeCurrent), since the view leaves none current when it changes.
class GLSurface {
 public:
  // How the surface's context names its GL entry points (those of the extensions).
  using ProcLookUp = void* (*)(const char* name);

  virtual ~GLSurface() = default;

  // Makes the surface's context current on this thread; false when it cannot be.
  [[nodiscard]] virtual bool MakeCurrent() = 0;
  // Whether the surface's context is the one current on this thread.
  virtual bool IsCurrent() const = 0;
  // Leaves no context current on this thread.
  virtual void ReleaseCurrent() = 0;
  virtual ProcLookUp ProcAddressLookUp() const = 0;

  // Binds the framebuffer that the next frame draws into.
  virtual void BindFramebuffer() = 0;
  // Shows the finished frame (a window swaps its buffers; an offscreen surface keeps it).
  virtual void Present() = 0;

  // The framebuffer's size in pixels (a window's: its drawable size at this moment).
  virtual int PixelWidth() const = 0;
  virtual int PixelHeight() const = 0;

  // Shows the surface to the person and gives it the keyboard (a window); an offscreen
  // surface has nothing to show.
  virtual void MakeKeyAndVisible() = 0;
};
