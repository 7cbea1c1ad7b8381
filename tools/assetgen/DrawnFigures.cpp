#include "DrawnFigures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Shapes.h"

namespace assetgen {
namespace {

// Figures are laid out in units of an 84-pixel em, x from the axis, y up from the foot.
constexpr float kDesignEm = 84.0f;
// The lines' width at that em, close to the glyphs' own.
constexpr float kLineWidth = 2.6f;
// A line cut out of a black figure: a little narrower, since light on dark reads wider.
constexpr float kCutWidth = 2.4f;

constexpr float kPi = std::numbers::pi_v<float>;

using Outline = std::vector<PointF>;

struct FigureShape {
  std::vector<Outline> parts;  // closed outlines, each filled and outlined
  std::vector<Outline> knobs;  // closed outlines filled with the lines' colour on white
  std::vector<Outline> lines;  // open lines inside: drawn on white, cut out of black
};

PointF Cubic(PointF p0, PointF p1, PointF p2, PointF p3, float t) {
  const float u = 1.0f - t;
  const float a = u * u * u;
  const float b = 3.0f * u * u * t;
  const float c = 3.0f * u * t * t;
  const float d = t * t * t;
  return PointF{a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// The right side of a figure along a cubic curve, bottom to top.
Outline Flank(PointF p0, PointF p1, PointF p2, PointF p3) {
  constexpr int kSteps = 24;
  Outline side;
  for (int i = 0; i <= kSteps; ++i) {
    side.push_back(Cubic(p0, p1, p2, p3, static_cast<float>(i) / kSteps));
  }
  return side;
}

// A closed outline symmetric about the axis: the right side bottom to top, then its mirror
// top to bottom.
Outline Symmetric(const Outline& rightSide) {
  Outline outline = rightSide;
  for (auto point = rightSide.rbegin(); point != rightSide.rend(); ++point) {
    if (point->x > 0.0f) {
      outline.push_back(PointF{-point->x, point->y});
    }
  }
  return outline;
}

Outline Circle(PointF centre, float radius) {
  constexpr int kSteps = 48;
  Outline circle;
  for (int i = 0; i < kSteps; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / kSteps;
    circle.push_back(
        PointF{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return circle;
}

// A band from `bottom` to `top`, `halfWidth` each side of the axis, its corners rounded.
Outline Band(float halfWidth, float bottom, float top, float radius) {
  constexpr int kSteps = 6;
  Outline band;
  const PointF corners[] = {{halfWidth - radius, bottom + radius},
                            {halfWidth - radius, top - radius},
                            {-halfWidth + radius, top - radius},
                            {-halfWidth + radius, bottom + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -0.5f * kPi + corner * 0.5f * kPi;
    for (int i = 0; i <= kSteps; ++i) {
      const float angle = start + 0.5f * kPi * static_cast<float>(i) / kSteps;
      band.push_back(PointF{corners[corner].x + radius * std::cos(angle),
                            corners[corner].y + radius * std::sin(angle)});
    }
  }
  return band;
}

// The foot both figures stand on: a broad slab.
Outline Foot(float halfWidth, float top) {
  return Band(halfWidth, 0.0f, top, 2.5f);
}

// Lines across a collar from `bottom` to `top`, stopping short of its flanks, so that a black
// figure shows the collar as a band.
void AddCollarLines(FigureShape& figure, float halfWidth, float bottom, float top) {
  const float reach = halfWidth - 2.5f;
  figure.lines.push_back({{-reach, bottom}, {reach, bottom}});
  figure.lines.push_back({{-reach, top}, {reach, top}});
}

// A round head on a collar, over a body that flares out to the foot.
FigureShape Pawn() {
  FigureShape pawn;
  pawn.parts.push_back(Foot(21.0f, 6.5f));
  pawn.parts.push_back(Symmetric(Flank({16.5f, 6.5f}, {9.0f, 8.5f}, {7.0f, 16.0f}, {7.0f, 24.5f})));
  pawn.parts.push_back(Band(12.5f, 24.5f, 29.5f, 2.5f));
  pawn.parts.push_back(Circle({0.0f, 41.0f}, 11.5f));
  AddCollarLines(pawn, 12.5f, 24.5f, 29.5f);
  return pawn;
}

// A mitre with its slit and a knob at its tip, on a collar, over a slim stem that flares out
// to a plinth on the foot.
FigureShape Bishop() {
  FigureShape bishop;
  bishop.parts.push_back(Foot(21.0f, 6.0f));
  bishop.parts.push_back(Band(16.0f, 6.0f, 9.5f, 1.5f));
  bishop.parts.push_back(
      Symmetric(Flank({13.0f, 9.5f}, {7.0f, 11.0f}, {5.5f, 18.0f}, {5.5f, 25.5f})));
  bishop.parts.push_back(Band(12.5f, 25.5f, 30.5f, 2.5f));
  bishop.parts.push_back(
      Symmetric(Flank({8.0f, 30.5f}, {16.5f, 33.5f}, {15.0f, 46.0f}, {0.0f, 53.5f})));
  bishop.knobs.push_back(Circle({0.0f, 56.5f}, 3.4f));
  // The slit runs in from the mitre's right flank, down to the middle.
  bishop.lines.push_back({{11.3f, 46.7f}, {-1.5f, 38.0f}});
  AddCollarLines(bishop, 12.5f, 25.5f, 30.5f);
  bishop.lines.push_back({{-10.0f, 9.5f}, {10.0f, 9.5f}});
  return bishop;
}

// Maps design units onto a mask's pixels.
struct Frame {
  float scale;
  float axisX;
  float footY;

  Outline Place(const Outline& outline) const {
    Outline placed;
    for (const PointF& point : outline) {
      placed.push_back(PointF{axisX + point.x * scale, footY - point.y * scale});
    }
    return placed;
  }
};

Outline Closed(Outline outline) {
  outline.push_back(outline.front());
  return outline;
}

}  // namespace

bool IsDrawnFromShapes(Figure figure) {
  return figure == Figure::Pawn || figure == Figure::Bishop;
}

FigureMasks DrawnFigureMasks(Figure figure, float emSize, int margin) {
  const FigureShape shape = figure == Figure::Bishop ? Bishop() : Pawn();
  float halfWidth = 0.0f;
  float top = 0.0f;
  for (const auto* outlines : {&shape.parts, &shape.knobs}) {
    for (const Outline& outline : *outlines) {
      for (const PointF& point : outline) {
        halfWidth = std::max(halfWidth, std::abs(point.x));
        top = std::max(top, point.y);
      }
    }
  }
  const float scale = emSize / kDesignEm;
  const float line = kLineWidth * scale;
  const float border = line + static_cast<float>(margin);
  const Frame frame{scale, std::ceil(halfWidth * scale + border), std::ceil(top * scale + border)};
  const int width = static_cast<int>(std::ceil(2.0f * frame.axisX));
  const int height = static_cast<int>(std::ceil(frame.footY + border));

  const Paint ink = Solid(Hex(0x000000));
  Canvas lines(width, height);
  Canvas face(width, height);
  Canvas body(width, height);
  Canvas cuts(width, height);
  for (const Outline& part : shape.parts) {
    const Outline placed = frame.Place(part);
    const Outline ring = Closed(placed);
    StrokePolyline(lines, ring, line, ink);
    FillPolygon(face, placed, ink);
    FillPolygon(body, placed, ink);
    StrokePolyline(body, ring, line, ink);
  }
  for (const Outline& knob : shape.knobs) {
    const Outline placed = frame.Place(knob);
    FillPolygon(lines, placed, ink);
    FillPolygon(body, placed, ink);
  }
  for (const Outline& detail : shape.lines) {
    const Outline placed = frame.Place(detail);
    StrokePolyline(lines, placed, line, ink);
    StrokePolyline(cuts, placed, kCutWidth * scale, ink);
  }
  FigureMasks masks;
  masks.outline = Mask::FromAlpha(lines);
  masks.face = Mask::FromAlpha(face);
  masks.solid = Mask::FromAlpha(body).Without(Mask::FromAlpha(cuts));
  return masks;
}

}  // namespace assetgen
