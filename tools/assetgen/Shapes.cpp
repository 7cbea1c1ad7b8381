/*
 * Rasterises shapes by giving each one a signed distance function and sharing a single loop that
 * turns distance into per-pixel coverage and blends the paint's colour in. Strokes reuse the fill
 * distances: a band is the absolute distance to an outline minus half the width, and a segment is
 * a two-point polyline. Paint is sampled at each pixel centre, so gradients use the same image
 * coordinates as the shapes.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Paints every pixel of `bounds` whose centre lies within half a pixel of the inside of the
// shape given by its signed distance (negative inside).
template <typename Distance>
void FillByDistance(Canvas& canvas, RectF bounds, Distance distance, const Paint& paint) {
  // The scanned box is the bounds grown by one pixel and clamped to the canvas, so partly covered
  // edge pixels are reached; for example, bounds from x 10.3 to 20.7 scan columns 9 through 21.
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x - 1.0f)));
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y - 1.0f)));
  const int x1 = std::min(canvas.Width(), static_cast<int>(std::ceil(bounds.Right() + 1.0f)));
  const int y1 = std::min(canvas.Height(), static_cast<int>(std::ceil(bounds.Bottom() + 1.0f)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      // Coverage ramps linearly: a distance of -0.5 or less gives 1, a distance of 0 gives 0.5,
      // and 0.5 or more gives nothing.
      const float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
      if (coverage > 0.0f) {
        canvas.Blend(x, y, paint(px, py), coverage);
      }
    }
  }
}

float RoundedRectDistance(const RectF& rect, float radius, float px, float py) {
  // The radius is capped at half the shorter side, so an oversized radius yields a stadium or a
  // circle, and radius 0 yields a sharp rectangle.
  const float r = std::min({radius, rect.w * 0.5f, rect.h * 0.5f});
  const PointF c = rect.Centre();
  // q is the point's offset from the rectangle shrunk by r, folded into one quadrant. The outside
  // part is the distance to that inner rectangle, and the inside part is the negative distance to
  // its nearest side.
  const float qx = std::fabs(px - c.x) - (rect.w * 0.5f - r);
  const float qy = std::fabs(py - c.y) - (rect.h * 0.5f - r);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float SegmentDistance(PointF a, PointF b, float px, float py) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  float t = 0.0f;
  // A zero-length segment leaves t at 0, so the distance is measured to point a.
  if (length2 > 0.0f) {
    t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length2, 0.0f, 1.0f);
  }
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

RectF BoundsOf(const std::vector<PointF>& points, float margin) {
  // The points must not be empty because front() is read; both callers check this first.
  float left = points.front().x;
  float right = left;
  float top = points.front().y;
  float bottom = top;
  for (const PointF& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return RectF{left - margin, top - margin, right - left + 2 * margin, bottom - top + 2 * margin};
}

RectF Grown(const RectF& rect, float margin) {
  return RectF{rect.x - margin, rect.y - margin, rect.w + 2 * margin, rect.h + 2 * margin};
}

}  // namespace

void FillRect(Canvas& canvas, const RectF& rect, const Paint& paint) {
  FillRoundedRect(canvas, rect, 0.0f, paint);
}

void FillRoundedRect(Canvas& canvas, const RectF& rect, float radius, const Paint& paint) {
  FillByDistance(
      canvas, rect, [&](float x, float y) { return RoundedRectDistance(rect, radius, x, y); },
      paint);
}

void StrokeRoundedRect(Canvas& canvas, const RectF& rect, float radius, float width,
                       const Paint& paint) {
  const float half = width * 0.5f;
  // The scanned bounds grow by half the width, since the band reaches that far outside the
  // outline.
  FillByDistance(
      canvas, Grown(rect, half),
      [&](float x, float y) { return std::fabs(RoundedRectDistance(rect, radius, x, y)) - half; },
      paint);
}

void FillCircle(Canvas& canvas, PointF centre, float radius, const Paint& paint) {
  const RectF bounds{centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
  FillByDistance(
      canvas, bounds,
      [&](float x, float y) { return std::hypot(x - centre.x, y - centre.y) - radius; }, paint);
}

void StrokeCircle(Canvas& canvas, PointF centre, float radius, float width, const Paint& paint) {
  const float half = width * 0.5f;
  const float outer = radius + half;
  const RectF bounds{centre.x - outer, centre.y - outer, 2 * outer, 2 * outer};
  FillByDistance(
      canvas, bounds,
      [&](float x, float y) {
        return std::fabs(std::hypot(x - centre.x, y - centre.y) - radius) - half;
      },
      paint);
}

void FillPolygon(Canvas& canvas, const std::vector<PointF>& points, const Paint& paint) {
  if (points.size() < 3) {
    return;
  }
  const auto distance = [&](float px, float py) {
    // Starts from a value far larger than any canvas, so the first edge always replaces it.
    float nearest = 1e9f;
    int winding = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      const PointF a = points[i];
      // The modulo joins the last point back to the first, closing the polygon.
      const PointF b = points[(i + 1) % points.size()];
      nearest = std::min(nearest, SegmentDistance(a, b, px, py));
      const float cross = (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y);
      // Edges running from smaller to larger y add one when the point lies on the positive side of
      // the cross product, and edges running back subtract one on the negative side. The half-open
      // y tests keep a vertex lying on the point's row from being counted twice.
      if (a.y <= py && b.y > py && cross > 0) {
        ++winding;
      } else if (a.y > py && b.y <= py && cross < 0) {
        --winding;
      }
    }
    return winding != 0 ? -nearest : nearest;
  };
  FillByDistance(canvas, BoundsOf(points, 1.0f), distance, paint);
}

void StrokeSegment(Canvas& canvas, PointF from, PointF to, float width, const Paint& paint) {
  StrokePolyline(canvas, {from, to}, width, paint);
}

void StrokePolyline(Canvas& canvas, const std::vector<PointF>& points, float width,
                    const Paint& paint) {
  if (points.empty()) {
    return;
  }
  const float half = width * 0.5f;
  const auto distance = [&](float px, float py) {
    // Seeding with the distance to the first point means a single point still draws as a round dot
    // `width` pixels across.
    float nearest = std::hypot(px - points.front().x, py - points.front().y);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      nearest = std::min(nearest, SegmentDistance(points[i], points[i + 1], px, py));
    }
    return nearest - half;
  };
  // The margin is half the width plus one pixel, on top of the pixel FillByDistance already adds.
  FillByDistance(canvas, BoundsOf(points, half + 1.0f), distance, paint);
}

}  // namespace assetgen
