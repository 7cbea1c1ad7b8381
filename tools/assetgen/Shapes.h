#pragma once

#include <vector>

#include "Canvas.h"
#include "Geometry.h"
#include "Paint.h"

namespace assetgen {

// Anti-aliased shapes: each pixel is covered by the part of the shape within half a pixel of
// its centre, measured by the shape's signed distance.

void FillRect(Canvas& canvas, const RectF& rect, const Paint& paint);
void FillRoundedRect(Canvas& canvas, const RectF& rect, float radius, const Paint& paint);
// A band of `width` pixels centred on the rounded rectangle's edge.
void StrokeRoundedRect(Canvas& canvas, const RectF& rect, float radius, float width,
                       const Paint& paint);
void FillCircle(Canvas& canvas, PointF centre, float radius, const Paint& paint);
void StrokeCircle(Canvas& canvas, PointF centre, float radius, float width, const Paint& paint);
// A closed polygon, filled by the non-zero rule.
void FillPolygon(Canvas& canvas, const std::vector<PointF>& points, const Paint& paint);
// A line of `width` pixels with round ends.
void StrokeSegment(Canvas& canvas, PointF from, PointF to, float width, const Paint& paint);
// An open line through the points, with round ends and joins.
void StrokePolyline(Canvas& canvas, const std::vector<PointF>& points, float width,
                    const Paint& paint);

}  // namespace assetgen
