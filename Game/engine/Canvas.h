#pragma once

#include "engine/CanvasDraw.h"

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
// no depth test. The first frame after it is drawn whole.
void InitGLState();

// Tints (r, g, b) and fades (a) everything drawn until ResetDrawColor. Saves the current
// blend factors into one slot (not a stack) and blends source alpha / one minus source alpha.
void SetDrawColor(float r, float g, float b, float a);

// White again, and the blend factors saved by the last SetDrawColor.
void ResetDrawColor();

// Sets the viewport to the canvas target (the whole framebuffer, g_framebufferWidth x
// g_framebufferHeight, unless SetCanvasTarget says otherwise), the world projection (0..20
// across, 0..26.6666 up) and an identity model-view: the start of every frame. A frame left
// open is finished first.
//
// Between this and FinishCanvasFrame the draws below are recorded and compared with the last
// frame's. A frame that draws the same as the last one (and uploads and frees no texture) is
// not drawn at all, so the picture keeps the last frame; once a frame differs, it is cleared
// to black and drawn whole. Outside a frame the draws go to the picture at once.
void BeginCanvasFrame();

// Ends the frame, drawing what an opaque quad left out for a cover that did not come: true
// when it was drawn (it differs from the last one) and wants showing;
// false when the picture still holds the same frame, or no frame was open.
bool FinishCanvasFrame();

// Draws the last finished frame again, whole, into the bound framebuffer, without a frame
// running: for a picture that was spoilt (another window uncovered it) while no frames come.
// False, drawing nothing, while a frame is open, before the first frame, and after a texture
// was made or deleted since (a name in the record may show another picture now).
bool RepaintLastCanvasFrame();

// The next frame is drawn whole: the shown picture was lost (a window exposed) or is another.
void ForceWholeCanvasFrame();

// Where the frame lands in the bound framebuffer: the viewport (x, y from the bottom-left),
// so that a window of another size than the framebuffer can show the canvas scaled. A
// width or height of 0 goes back to the whole framebuffer.
void SetCanvasTarget(int x, int y, int width, int height);

// Every texture is made and deleted through these two: a texture name may show another
// picture from then on, so the frame that makes or deletes one is drawn (an equal-looking
// frame is not skipped). The delete first draws what the frame recorded so far, which may
// still use the texture. DeleteCanvasTexture sets the name to 0 and does nothing for 0.
unsigned NewCanvasTexture();
void DeleteCanvasTexture(unsigned& texture);

// An untextured rectangle in world units, bottom-left corner at (x, y), in the current colour.
void FillRect(float x, float y, float w, float h);

// An untextured triangle fan of `vertices` points in world units (x, y pairs, the first the
// fan's centre), in the current colour.
void FillTriangleFan(const float* positions, int vertices);

// The part (its texture bound by this call) over the quad with its bottom-left corner at
// (x, y) in world units, top row at the top edge. Filtered nearest where it lands texel for
// pixel, else linearly; blended unless what it draws is opaque (ChooseDraw, DrawChoice.h).
// Leaves blending on, as every other draw expects it. An opaque quad that the previous frame
// covered with the opaque share of a later quad leaves that area out until it is covered
// again or the frame ends.
void DrawTexturedQuad(const TexturePart& part, float x, float y, float w, float h);
