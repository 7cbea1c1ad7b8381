/*
 * Keeps a sparse picture as premultiplied float pixels in 64 x 64 tiles, held in row-major order.
 * Touch allocates a tile only when Blend or Cropped first writes into it, while Find reads without
 * allocating and reports unmade tiles as null. Readers (At, ContentBounds, Cropped, ToRgba8) go
 * through Find and convert back to straight alpha only when a colour leaves the canvas.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

uint8_t ToByte(float value) {
  // Rounds to the nearest byte after clamping; 0.5 becomes 127.5 and rounds to 128.
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Below half a step of 1/255 the alpha is stored as 0.
constexpr float kVisible = 0.5f / 255.0f;

}  // namespace

Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_tilesAcross((width + kTileSize - 1) / kTileSize),
      m_tiles(static_cast<size_t>(m_tilesAcross) * ((height + kTileSize - 1) / kTileSize)) {}

const Canvas::Pixel* Canvas::Find(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
    return nullptr;
  }
  const Tile& tile =
      m_tiles[static_cast<size_t>(y >> kTileShift) * m_tilesAcross + (x >> kTileShift)];
  if (tile.empty()) {
    return nullptr;
  }
  return &tile[static_cast<size_t>(y & (kTileSize - 1)) * kTileSize + (x & (kTileSize - 1))];
}

Canvas::Pixel& Canvas::Touch(int x, int y) {
  // Has no bounds check of its own; Blend checks first, and Cropped only writes inside its own
  // size.
  Tile& tile = m_tiles[static_cast<size_t>(y >> kTileShift) * m_tilesAcross + (x >> kTileShift)];
  if (tile.empty()) {
    tile.resize(static_cast<size_t>(kTileSize) * kTileSize);
  }
  return tile[static_cast<size_t>(y & (kTileSize - 1)) * kTileSize + (x & (kTileSize - 1))];
}

void Canvas::Blend(int x, int y, const Color& color, float coverage) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
    return;
  }
  const float alpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
  // Returning before Touch means zero coverage or a transparent colour never allocates a tile.
  if (alpha <= 0.0f) {
    return;
  }
  Pixel& p = Touch(x, y);
  const float keep = 1.0f - alpha;
  // This is "over" on premultiplied storage: the straight colour is premultiplied by alpha, then
  // what lies below is kept in proportion 1 - alpha.
  p.r = color.r * alpha + p.r * keep;
  p.g = color.g * alpha + p.g * keep;
  p.b = color.b * alpha + p.b * keep;
  p.a = alpha + p.a * keep;
}

Color Canvas::At(int x, int y) const {
  const Pixel* p = Find(x, y);
  if (p == nullptr || p->a <= 0.0f) {
    return Color{};
  }
  // Dividing by the stored alpha undoes the premultiplication; the a <= 0 guard avoids dividing by
  // zero.
  return Color{p->r / p->a, p->g / p->a, p->b / p->a, p->a};
}

PixelRect Canvas::ContentBounds() const {
  int left = m_width;
  int right = -1;
  int top = m_height;
  int bottom = -1;
  // The row count is not stored, so it is recovered from the tile total.
  const int tilesDown = static_cast<int>(m_tiles.size()) / m_tilesAcross;
  for (int ty = 0; ty < tilesDown; ++ty) {
    for (int tx = 0; tx < m_tilesAcross; ++tx) {
      const Tile& tile = m_tiles[static_cast<size_t>(ty) * m_tilesAcross + tx];
      if (tile.empty()) {
        continue;
      }
      for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
          // Uses the same threshold at which ToByte rounds alpha to 0, so the bounds match what
          // ToRgba8 would store.
          if (tile[static_cast<size_t>(y) * kTileSize + x].a < kVisible) {
            continue;
          }
          const int cx = tx * kTileSize + x;
          const int cy = ty * kTileSize + y;
          left = std::min(left, cx);
          right = std::max(right, cx);
          top = std::min(top, cy);
          bottom = std::max(bottom, cy);
        }
      }
    }
  }
  // If right was never raised, no pixel was visible.
  if (right < 0) {
    return PixelRect{};
  }
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

Canvas Canvas::Cropped(const PixelRect& rect) const {
  Canvas result(rect.w, rect.h);
  for (int y = 0; y < rect.h; ++y) {
    for (int x = 0; x < rect.w; ++x) {
      const Pixel* p = Find(rect.x + x, rect.y + y);
      // Skips zero-alpha pixels so the copy allocates only tiles that hold something; parts of
      // rect beyond the source read as null and stay transparent.
      if (p != nullptr && p->a > 0.0f) {
        result.Touch(x, y) = *p;
      }
    }
  }
  return result;
}

std::vector<uint8_t> Canvas::ToRgba8() const {
  std::vector<uint8_t> bytes(static_cast<size_t>(m_width) * m_height * 4);
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      const Pixel* p = Find(x, y);
      if (p == nullptr) {
        continue;
      }
      const uint8_t alpha = ToByte(p->a);
      if (alpha == 0) {
        continue;  // fully transparent pixels are stored as transparent black
      }
      uint8_t* out = &bytes[(static_cast<size_t>(y) * m_width + x) * 4];
      // Colours are unpremultiplied before rounding, since the output carries straight alpha.
      out[0] = ToByte(p->r / p->a);
      out[1] = ToByte(p->g / p->a);
      out[2] = ToByte(p->b / p->a);
      out[3] = alpha;
    }
  }
  return bytes;
}

}  // namespace assetgen
