/*
 * Holds coverage as a row-major float vector and builds every shaped mask as a new Mask, leaving
 * the source unchanged. At, Set and Raise check bounds, so reads outside give 0 and writes there
 * are dropped; Dilated, Padded and Combined rely on that to clip at the edges. Filled floods
 * inward from the border and covers whatever the flood misses.
 */
#include "Mask.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// One horizontal box blur of `radius`, written transposed so that two calls blur both ways.
std::vector<float> BoxBlurTransposed(const std::vector<float>& source, int width, int height,
                                     int radius) {
  // Output is column-major: pixel (x, y) lands at x * height + y, so a second call with width and
  // height swapped returns the data to row-major.
  std::vector<float> result(source.size());
  // Taps beyond the row count as zero, so coverage near the edges falls; radius 2 averages 5 taps.
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  for (int y = 0; y < height; ++y) {
    const float* row = &source[static_cast<size_t>(y) * width];
    float sum = 0.0f;
    for (int x = -radius; x <= radius; ++x) {
      sum += (x >= 0 && x < width) ? row[x] : 0.0f;
    }
    // Sliding window: write the average, drop the tap at x - radius, add the one at x + radius +
    // 1, so the cost per pixel does not grow with the radius.
    for (int x = 0; x < width; ++x) {
      result[static_cast<size_t>(x) * height + y] = sum * scale;
      const int leaving = x - radius;
      const int entering = x + radius + 1;
      sum -= (leaving >= 0 && leaving < width) ? row[leaving] : 0.0f;
      sum += (entering < width) ? row[entering] : 0.0f;
    }
  }
  return result;
}

// Pixel by pixel, `combine` of the coverage of `a` and of `b`, in a mask the size of `a`.
template <class Combine>
Mask Combined(const Mask& a, const Mask& b, Combine combine) {
  // Sized from a; b is read through At, so any pixel b lacks counts as zero.
  Mask result(a.Width(), a.Height());
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      result.Set(x, y, combine(a.At(x, y), b.At(x, y)));
    }
  }
  return result;
}

}  // namespace

Mask::Mask(int width, int height)
    : m_width(width), m_height(height), m_values(static_cast<size_t>(width) * height, 0.0f) {}

Mask Mask::FromAlpha(const Canvas& canvas) {
  Mask result(canvas.Width(), canvas.Height());
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      result.Set(x, y, canvas.At(x, y).a);
    }
  }
  return result;
}

float Mask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
    return 0.0f;
  }
  return m_values[static_cast<size_t>(y) * m_width + x];
}

void Mask::Set(int x, int y, float value) {
  if (x >= 0 && y >= 0 && x < m_width && y < m_height) {
    m_values[static_cast<size_t>(y) * m_width + x] = value;
  }
}

void Mask::Raise(int x, int y, float value) {
  if (x >= 0 && y >= 0 && x < m_width && y < m_height) {
    float& v = m_values[static_cast<size_t>(y) * m_width + x];
    // Overlapping Dilated stamps keep the larger value, so a stamp never lowers a pixel.
    v = std::max(v, value);
  }
}

PixelRect Mask::ContentBounds() const {
  // Bounds start past the opposite edges so any covered pixel pulls them in; right stays -1 only
  // if no value exceeds zero.
  int left = m_width;
  int right = -1;
  int top = m_height;
  int bottom = -1;
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      if (m_values[static_cast<size_t>(y) * m_width + x] > 0.0f) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  if (right < 0) {
    return PixelRect{};
  }
  // Inclusive extents become sizes: covered columns 3..5 give x 3 and width 3.
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

Mask Mask::Dilated(float radius) const {
  Mask result(m_width, m_height);
  // Largest whole offset the disc reaches: radius 2 gives ceil(2.5) = 3.
  const int reach = static_cast<int>(std::ceil(radius + 0.5f));
  struct Offset {
    int dx;
    int dy;
    float weight;
  };
  std::vector<Offset> disc;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      // Weight ramps from 1 to 0 across the pixel at distance radius + 0.5, giving the soft edge;
      // for radius 2, offset (2, 0) gets 0.5 and offset (3, 0) gets -0.5 and is dropped.
      const float weight = std::clamp(
          radius + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
      if (weight > 0.0f) {
        disc.push_back(Offset{dx, dy, weight});
      }
    }
  }
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      const float value = m_values[static_cast<size_t>(y) * m_width + x];
      if (value <= 0.0f) {
        continue;
      }
      for (const Offset& o : disc) {
        // Each covered pixel stamps the disc scaled by its own value; stamps that fall off the
        // mask are ignored by Raise.
        result.Raise(x + o.dx, y + o.dy, value * o.weight);
      }
    }
  }
  return result;
}

Mask Mask::Blurred(int radius) const {
  Mask result(m_width, m_height);
  std::vector<float> values = m_values;
  // Three pairs of passes; each pair blurs rows, then columns, and leaves the data row-major
  // again.
  for (int pass = 0; pass < 3; ++pass) {
    values = BoxBlurTransposed(values, m_width, m_height, radius);
    values = BoxBlurTransposed(values, m_height, m_width, radius);
  }
  result.m_values = std::move(values);
  return result;
}

Mask Mask::Filled() const {
  // Flood the outside through pixels less than half covered, starting from the border.
  std::vector<char> outside(m_values.size(), 0);
  std::vector<int> pending;
  // Pixels at 0.5 coverage or more act as walls; the outside flag stops any pixel from being
  // queued twice.
  const auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
      return;
    }
    const size_t i = static_cast<size_t>(y) * m_width + x;
    if (outside[i] || m_values[i] >= 0.5f) {
      return;
    }
    outside[i] = 1;
    pending.push_back(static_cast<int>(i));
  };
  for (int x = 0; x < m_width; ++x) {
    visit(x, 0);
    visit(x, m_height - 1);
  }
  for (int y = 0; y < m_height; ++y) {
    visit(0, y);
    visit(m_width - 1, y);
  }
  // Depth-first flood over the four edge neighbours, using an explicit stack of indices.
  while (!pending.empty()) {
    const int i = pending.back();
    pending.pop_back();
    const int x = i % m_width;
    const int y = i / m_width;
    visit(x + 1, y);
    visit(x - 1, y);
    visit(x, y + 1);
    visit(x, y - 1);
  }
  Mask result(m_width, m_height);
  for (size_t i = 0; i < m_values.size(); ++i) {
    // Pixels the flood reached keep their coverage; the rest, walls included, become 1.
    result.m_values[i] = outside[i] ? m_values[i] : 1.0f;
  }
  return result;
}

Mask Mask::Max(const Mask& other) const {
  return Combined(*this, other, [](float a, float b) { return std::max(a, b); });
}

Mask Mask::Without(const Mask& other) const {
  // A 0.8 pixel under other's 0.25 becomes 0.8 * 0.75 = 0.6; full coverage in other clears it.
  return Combined(*this, other, [](float a, float b) { return a * (1.0f - b); });
}

Mask Mask::Padded(int margin) const {
  // A 10×4 mask with margin 3 becomes 16×10, with a zero border.
  Mask result(m_width + 2 * margin, m_height + 2 * margin);
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      result.Set(x + margin, y + margin, At(x, y));
    }
  }
  return result;
}

void Mask::PaintOnto(Canvas& canvas, int left, int top, const Paint& paint, float opacity) const {
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      const float value = m_values[static_cast<size_t>(y) * m_width + x] * opacity;
      if (value <= 0.0f) {
        continue;
      }
      const int cx = left + x;
      const int cy = top + y;
      // Paint is sampled at the canvas pixel's centre in canvas coordinates, so gradients match
      // wherever the mask is placed.
      canvas.Blend(cx, cy, paint(static_cast<float>(cx) + 0.5f, static_cast<float>(cy) + 0.5f),
                   value);
    }
  }
}

}  // namespace assetgen
