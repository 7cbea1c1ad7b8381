#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

uint8_t ToByte(float value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height) {}

void Canvas::Blend(int x, int y, const Color& color, float coverage) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
    return;
  }
  const float alpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
  if (alpha <= 0.0f) {
    return;
  }
  Pixel& p = m_pixels[static_cast<size_t>(y) * m_width + x];
  const float keep = 1.0f - alpha;
  p.r = color.r * alpha + p.r * keep;
  p.g = color.g * alpha + p.g * keep;
  p.b = color.b * alpha + p.b * keep;
  p.a = alpha + p.a * keep;
}

void Canvas::Compose(const Canvas& layer, int left, int top, float opacity) {
  for (int y = 0; y < layer.m_height; ++y) {
    const int ty = top + y;
    if (ty < 0 || ty >= m_height) {
      continue;
    }
    for (int x = 0; x < layer.m_width; ++x) {
      const int tx = left + x;
      if (tx < 0 || tx >= m_width) {
        continue;
      }
      const Pixel& s = layer.m_pixels[static_cast<size_t>(y) * layer.m_width + x];
      if (s.a <= 0.0f) {
        continue;
      }
      Pixel& d = m_pixels[static_cast<size_t>(ty) * m_width + tx];
      const float keep = 1.0f - s.a * opacity;
      d.r = s.r * opacity + d.r * keep;
      d.g = s.g * opacity + d.g * keep;
      d.b = s.b * opacity + d.b * keep;
      d.a = s.a * opacity + d.a * keep;
    }
  }
}

Color Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
    return Color{};
  }
  const Pixel& p = m_pixels[static_cast<size_t>(y) * m_width + x];
  if (p.a <= 0.0f) {
    return Color{};
  }
  return Color{p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

PixelRect Canvas::ContentBounds() const {
  // Below half a step of 1/255 the alpha is stored as 0.
  constexpr float kVisible = 0.5f / 255.0f;
  int left = m_width;
  int right = -1;
  int top = m_height;
  int bottom = -1;
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      if (m_pixels[static_cast<size_t>(y) * m_width + x].a < kVisible) {
        continue;
      }
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) {
    return PixelRect{};
  }
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

Canvas Canvas::Cropped(const PixelRect& rect) const {
  Canvas result(rect.w, rect.h);
  for (int y = 0; y < rect.h; ++y) {
    for (int x = 0; x < rect.w; ++x) {
      const int sx = rect.x + x;
      const int sy = rect.y + y;
      if (sx >= 0 && sy >= 0 && sx < m_width && sy < m_height) {
        result.m_pixels[static_cast<size_t>(y) * rect.w + x] =
            m_pixels[static_cast<size_t>(sy) * m_width + sx];
      }
    }
  }
  return result;
}

std::vector<uint8_t> Canvas::ToRgba8() const {
  std::vector<uint8_t> bytes(m_pixels.size() * 4);
  for (size_t i = 0; i < m_pixels.size(); ++i) {
    const Pixel& p = m_pixels[i];
    const uint8_t alpha = ToByte(p.a);
    if (alpha == 0) {
      continue;  // fully transparent pixels are stored as transparent black
    }
    bytes[i * 4 + 0] = ToByte(p.r / p.a);
    bytes[i * 4 + 1] = ToByte(p.g / p.a);
    bytes[i * 4 + 2] = ToByte(p.b / p.a);
    bytes[i * 4 + 3] = alpha;
  }
  return bytes;
}

}  // namespace assetgen
