#pragma once

#include <vector>

#include "Canvas.h"
#include "Paint.h"

namespace assetgen {

// A grid of coverage values (0..1): text and glyph shapes are rendered into masks, shaped
// (grown, blurred, filled) and then painted onto a canvas.
class Mask {
 public:
  Mask(int width, int height);
  // The canvas's opacity.
  static Mask FromAlpha(const Canvas& canvas);

  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Coverage at (x, y); 0 outside the mask.
  float At(int x, int y) const;
  void Set(int x, int y, float value);
  // Raises the coverage at (x, y) to `value` where it is lower; ignored outside.
  void Raise(int x, int y, float value);

  // The smallest rectangle holding every pixel with any coverage; empty when there is none.
  PixelRect ContentBounds() const;

  // Grown outwards by `radius` pixels, with soft edges.
  Mask Dilated(float radius) const;
  // Softened by three box blurs of the given radius (close to a Gaussian).
  Mask Blurred(int radius) const;
  // With every hole closed: whatever the outside cannot reach through uncovered pixels
  // becomes fully covered.
  Mask Filled() const;
  // The greater coverage of this mask and `other` (of the same size) at each pixel.
  Mask Max(const Mask& other) const;
  // This mask's coverage where `other` (of the same size) leaves it uncovered.
  Mask Without(const Mask& other) const;
  // Grown by `margin` empty pixels on every side.
  Mask Padded(int margin) const;

  // Paints the mask with its top-left corner at (left, top).
  void PaintOnto(Canvas& canvas, int left, int top, const Paint& paint, float opacity = 1.0f) const;

 private:
  int m_width;
  int m_height;
  std::vector<float> m_values;
};

}  // namespace assetgen
