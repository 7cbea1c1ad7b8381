#pragma once

// How a textured quad is drawn. A software rasteriser pays per pixel for linear filtering
// and for blending, so each is switched off where it cannot change a pixel: nearest
// filtering where every pixel centre falls on a texel centre, no blending where every
// sample is opaque.

// One axis of a quad on the screen: from `low` to `high` in framebuffer pixels, with
// `texels` texels of its texture part across it.
struct ScreenSpan {
  float low = 0;
  float high = 0;
  float texels = 0;
};

struct QuadOnScreen {
  bool upright = false;  // neither rotated nor mirrored
  ScreenSpan x;
  ScreenSpan y;
};

// The sides of a texture part beyond which the texels are not opaque (transparent padding
// of the power-of-two texture): a linear filter that reads past them must blend.
enum OpenSide : unsigned { kOpenLeft = 1, kOpenRight = 2, kOpenBottom = 4, kOpenTop = 8 };

struct DrawChoice {
  bool nearest = false;
  bool blend = true;
  bool operator==(const DrawChoice&) const = default;
};

// Nearest filtering where the quad is upright, as many pixels as texels along both axes and
// starts on a whole pixel; linear elsewhere. Blending off where the part is opaque, the draw
// colour's alpha is 1 and the filter reads nothing beyond an open side.
DrawChoice ChooseDraw(const QuadOnScreen& quad, bool opaque, unsigned openSides, float alpha);

// A share of a texture part, each side from 0 to 1 across it, top and bottom counted from
// its top row down. Empty when right <= left or bottom <= top.
struct PartShare {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  bool operator==(const PartShare&) const = default;
};

// Whole framebuffer pixels: columns left..right-1, rows bottom..top-1 (y up).
struct PixelRect {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;
  bool Empty() const { return left >= right || bottom >= top; }
  bool operator==(const PixelRect&) const = default;
};

// The whole pixels that an opaque share of a part paints over for sure when the quad is
// drawn with a colour of alpha 1: those inside it, and with linear filtering a texel away
// from its edge, where nothing from outside the share is read. Empty for a quad that is not
// upright.
PixelRect CoveredPixels(const QuadOnScreen& quad, const PartShare& opaque, bool nearest);

// Whether any pixel of the rectangle lies under the quad's bounds.
bool Overlaps(const PixelRect& pixels, const QuadOnScreen& quad);
