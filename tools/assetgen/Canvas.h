#pragma once

#include <cstdint>
#include <vector>

#include "Color.h"
#include "Geometry.h"

namespace assetgen {

// A picture being drawn: premultiplied floating-point pixels, composited with "over". The
// pixels are kept in square tiles made on the first paint, so that a screen-sized layer
// holding one button costs only the tiles under the button.
class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Lays `color` over pixel (x, y) with the given coverage (0..1); pixels outside are ignored.
  void Blend(int x, int y, const Color& color, float coverage);

  // The straight-alpha colour of a pixel (transparent black outside the canvas).
  Color At(int x, int y) const;

  // The smallest rectangle outside which every pixel is fully transparent when stored in
  // 8 bits; empty when the whole canvas is.
  PixelRect ContentBounds() const;

  Canvas Cropped(const PixelRect& rect) const;

  // Rows top down, four bytes a pixel: red, green, blue, straight alpha.
  std::vector<uint8_t> ToRgba8() const;

 private:
  struct Pixel {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
  };

  static constexpr int kTileShift = 6;
  static constexpr int kTileSize = 1 << kTileShift;
  using Tile = std::vector<Pixel>;

  // The pixel, or null where no tile has been made (transparent).
  const Pixel* Find(int x, int y) const;
  // The pixel, making its tile when needed; (x, y) must lie on the canvas.
  Pixel& Touch(int x, int y);

  int m_width;
  int m_height;
  int m_tilesAcross;
  std::vector<Tile> m_tiles;  // an empty tile has not been painted
};

}  // namespace assetgen
