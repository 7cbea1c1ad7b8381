#pragma once

#include "engine/DrawChoice.h"

// The design canvas and the drawing primitives. Screens are laid out on a 768 x 1024 canvas
// (origin bottom-left, y up) and drawn in world units: 20 across, 20 x 1.33333 up, one
// canvas pixel being 20/768 units. The frame stretches the world over the whole framebuffer.
// All calls: main thread, GL context current.

inline constexpr float kCanvasWidth = 768.0f;
inline constexpr float kCanvasHeight = 1024.0f;
inline constexpr float kWorldWidth = 20.0f;
inline constexpr float kWorldHeight = 20.0f * 1.33333f;

// Canvas pixels to world units: multiplied by 20 first, then divided by 768.
inline float ToWorld(float canvasPixels) {
  return canvasPixels * 20.0f / 768.0f;
}

// Sets the fixed-function state that every draw relies on, once after the context is made:
// vertex and texture-coordinate arrays, 2-D texturing, source-alpha blending, smooth shading,
// no depth test.
void InitGLState();

// Tints (r, g, b) and fades (a) everything drawn until ResetDrawColor. Saves the current
// blend factors into one slot (not a stack) and blends source alpha / one minus source alpha.
void SetDrawColor(float r, float g, float b, float a);

// White again, and the blend factors saved by the last SetDrawColor.
void ResetDrawColor();

// Sets the viewport to the whole framebuffer (g_framebufferWidth x g_framebufferHeight), the
// world projection (0..20 across, 0..26.6666 up) and an identity model-view, and clears to
// black: the start of every frame.
void BeginCanvasFrame();

// An untextured rectangle in world units, bottom-left corner at (x, y), in the current colour.
void FillRect(float x, float y, float w, float h);

// An untextured triangle fan of `vertices` points in world units (x, y pairs, the first the
// fan's centre), in the current colour.
void FillTriangleFan(const float* positions, int vertices);

// The part of a texture that a quad shows: (u0, v0) its top-left and (u1, v1) its
// bottom-right corner in texture coordinates (v = 0 is the picture's top row), the texels it
// spans, whether all of them are opaque, beyond which sides the texture is not (OpenSide,
// DrawChoice.h), and a share of it that is opaque (what it hides of what lies below).
struct TexturePart {
  unsigned texture = 0;
  float u0 = 0;
  float v0 = 0;
  float u1 = 1;
  float v1 = 1;
  float texelsWide = 0;
  float texelsHigh = 0;
  bool opaque = false;
  unsigned openSides = 0;
  PartShare opaqueShare;
};

// The part (its texture bound by this call) over the quad with its bottom-left corner at
// (x, y) in world units, top row at the top edge. Filtered nearest where it lands texel for
// pixel, else linearly; blended unless what it draws is opaque (ChooseDraw, DrawChoice.h).
// Leaves blending on, as every other draw expects it. An opaque quad that the previous frame
// covered with the opaque share of a later quad leaves that area out until it is covered
// again or the frame ends (EndCanvasFrame).
void DrawTexturedQuad(const TexturePart& part, float x, float y, float w, float h);

// Ends the frame's drawing: draws what an opaque quad left out for a cover that did not come.
void EndCanvasFrame();
