/*
 * Draws the small button symbols from filled polygons, strokes and rounded rectangles, each scaled
 * from `size` and centred near `centre`. Arc samples a circle into a polyline, along which the
 * speaker's waves and the swap icon's curved shafts are stroked. ArrowHead caps those shafts with
 * a triangle. Stroke widths have a floor in pixels so that small icons keep a visible line.
 */
#include "Icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Shapes.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;

// Returns steps + 1 points from fromAngle to toAngle inclusive, in radians; with y running
// downwards, increasing angles turn clockwise on screen.
std::vector<PointF> Arc(PointF centre, float radius, float fromAngle, float toAngle, int steps) {
  std::vector<PointF> points;
  for (int i = 0; i <= steps; ++i) {
    const float a =
        fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back(PointF{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return points;
}

// A filled arrow head at `tip`, pointing along `angle`.
void ArrowHead(Canvas& canvas, PointF tip, float angle, float size, Color colour) {
  // The two base corners lie `size` back from the tip, 0.55 radians either side of the reverse
  // direction, so the head is about 63 degrees wide.
  const float back = angle + kPi;
  const PointF left{tip.x + size * std::cos(back - 0.55f), tip.y + size * std::sin(back - 0.55f)};
  const PointF right{tip.x + size * std::cos(back + 0.55f), tip.y + size * std::sin(back + 0.55f)};
  FillPolygon(canvas, {tip, left, right}, Solid(colour));
}

}  // namespace

void DrawSpeaker(Canvas& canvas, PointF centre, float size, Color colour, bool soundOn) {
  // s is half the size; the body is anchored 0.55 s left of centre so that the waves or cross on
  // its right keep the whole icon roughly centred.
  const float s = size / 2.0f;
  const float x = centre.x - s * 0.55f;
  // A box 0.35 s wide and 0.5 s high, then a cone widening to 1.3 s high at its mouth on the
  // right.
  FillPolygon(canvas,
              {{x - s * 0.45f, centre.y - s * 0.25f},
               {x - s * 0.1f, centre.y - s * 0.25f},
               {x + s * 0.35f, centre.y - s * 0.65f},
               {x + s * 0.35f, centre.y + s * 0.65f},
               {x - s * 0.1f, centre.y + s * 0.25f},
               {x - s * 0.45f, centre.y + s * 0.25f}},
              Solid(colour));
  // At least 2 pixels; size 52 gives 3.64.
  const float stroke = std::max(2.0f, size * 0.07f);
  const PointF waves{x + s * 0.4f, centre.y};
  if (soundOn) {
    // Two concentric arcs of about 92 degrees (±0.8 radians), opening rightwards from just past
    // the cone's mouth.
    StrokePolyline(canvas, Arc(waves, s * 0.45f, -0.8f, 0.8f, 12), stroke, Solid(colour));
    StrokePolyline(canvas, Arc(waves, s * 0.8f, -0.8f, 0.8f, 16), stroke, Solid(colour));
  } else {
    // The cross is centred a full s right of the body's anchor, with arms reaching 0.3 s each way.
    const PointF c{x + s * 1.0f, centre.y};
    const float d = s * 0.3f;
    StrokeSegment(canvas, {c.x - d, c.y - d}, {c.x + d, c.y + d}, stroke, Solid(colour));
    StrokeSegment(canvas, {c.x - d, c.y + d}, {c.x + d, c.y - d}, stroke, Solid(colour));
  }
}

void DrawChevron(Canvas& canvas, PointF centre, float size, Color colour, bool up) {
  const float w = size * 0.42f;
  // h is negated for up, so the apex at centre.y + h sits above the ends of the arms; the chevron
  // spans 0.84 size across and 0.44 size high.
  const float h = size * 0.22f * (up ? -1.0f : 1.0f);
  StrokePolyline(
      canvas,
      {{centre.x - w, centre.y - h}, {centre.x, centre.y + h}, {centre.x + w, centre.y - h}},
      std::max(3.0f, size * 0.13f), Solid(colour));
}

void DrawSwapArrows(Canvas& canvas, PointF centre, float size, Color colour) {
  const float r = size * 0.36f;
  const float stroke = std::max(3.0f, size * 0.1f);
  // One arc runs from 189 to 333 degrees, the upper half on screen, and the other from 9 to 153
  // degrees, the lower half. Each leaves a gap at both sides for the heads.
  StrokePolyline(canvas, Arc(centre, r, kPi * 1.05f, kPi * 1.85f, 16), stroke, Solid(colour));
  StrokePolyline(canvas, Arc(centre, r, kPi * 0.05f, kPi * 0.85f, 16), stroke, Solid(colour));
  const float head = size * 0.24f;
  // The heads sit at 342 and 162 degrees, just past each arc's end. They point along the tangent
  // (angle + 90 degrees), the direction of increasing angle, so both arrows run clockwise.
  const float a1 = kPi * 1.9f;
  const float a2 = kPi * 0.9f;
  ArrowHead(canvas, {centre.x + r * std::cos(a1), centre.y + r * std::sin(a1)}, a1 + kPi * 0.5f,
            head, colour);
  ArrowHead(canvas, {centre.x + r * std::cos(a2), centre.y + r * std::sin(a2)}, a2 + kPi * 0.5f,
            head, colour);
}

void DrawTiles(Canvas& canvas, PointF centre, float size, Color colour) {
  const float tile = size * 0.36f;
  const float gap = size * 0.1f;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      // Two tiles and their gap span 2 × tile + gap = 0.82 size; the grid starts tile + gap/2 left
      // of and above centre, so it is centred.
      const float x = centre.x - tile - gap * 0.5f + static_cast<float>(column) * (tile + gap);
      const float y = centre.y - tile - gap * 0.5f + static_cast<float>(row) * (tile + gap);
      FillRoundedRect(canvas, RectF{x, y, tile, tile}, tile * 0.25f, Solid(colour));
    }
  }
}

}  // namespace assetgen
