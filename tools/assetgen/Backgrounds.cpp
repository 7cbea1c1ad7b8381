/*
 * Paints the two full-screen backgrounds, each on a fresh screen layer, from the base fill
 * upwards. The table is a single wood-grain fill. The menu is a brown vertical gradient with a
 * faint chequer and a warm radial glow on top. Both end with a vignette, which must come last so
 * that it darkens everything painted before it.
 */
#include "Backgrounds.h"

#include <algorithm>
#include <cmath>

#include "DesignCanvas.h"
#include "Shapes.h"
#include "Wood.h"

namespace assetgen {

void DrawVignette(Canvas& canvas, float strength) {
  const float cx = static_cast<float>(canvas.Width()) * 0.5f;
  const float cy = static_cast<float>(canvas.Height()) * 0.5f;
  // The distance from the centre to a corner, so that d below runs from 0 at the centre to 1 at
  // the corners.
  const float reach = std::hypot(cx, cy);
  FillRect(canvas,
           RectF{0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())},
           [=](float x, float y) {
             const float d = std::hypot(x - cx, y - cy) / reach;
             // Nothing is darkened within 45% of the reach, then t ramps up to 1 at the corners
             // and is squared for a soft onset; d = 0.725 gives t = 0.5 and an alpha of strength *
             // 0.25.
             const float t = std::clamp((d - 0.45f) / 0.55f, 0.0f, 1.0f);
             return Hex(0x000000, strength * t * t);
           });
}

Canvas TableBackground() {
  Canvas canvas = NewScreenLayer();
  const WoodKind table{Hex(0x553320), Hex(0x2E1A0D), 0.025f, 0.03f, 1.4f, 901};
  FillRect(canvas, RectF{0, 0, kScreenWidth, kScreenHeight}, WoodGrain(table));
  DrawVignette(canvas, 0.65f);
  return canvas;
}

Canvas MenuBackground() {
  Canvas canvas = NewScreenLayer();
  FillRect(canvas, RectF{0, 0, kScreenWidth, kScreenHeight},
           VerticalGradient(0.0f, Hex(0x5B2E19), static_cast<float>(kScreenHeight), Hex(0x1C0D06)));
  // A faint chequer of large squares, fading out towards the top.
  const float square = 96.0f;
  for (int row = 0; row * square < kScreenHeight; ++row) {
    for (int column = 0; column * square < kScreenWidth; ++column) {
      // Only squares whose row and column add to an even number are painted, which makes the
      // chequer.
      if ((row + column) % 2 != 0) {
        continue;
      }
      const float y = static_cast<float>(row) * square;
      // Rows are image rows counted top down, so squares starting above y = 200 get no tint and
      // the tint is full from y = 900; row 5 (y = 480) gets fade 0.4, an alpha of 0.02.
      const float fade = std::clamp((y - 200.0f) / 700.0f, 0.0f, 1.0f);
      FillRect(canvas, RectF{static_cast<float>(column) * square, y, square, square},
               Solid(Hex(0xFFE3B0, 0.05f * fade)));
    }
  }
  FillRect(canvas, RectF{0, 0, kScreenWidth, kScreenHeight},
           RadialGradient(ScreenPoint(384.0f, 600.0f), 420.0f, Hex(0xFFC878, 0.16f),
                          Hex(0xFFC878, 0.0f)));
  DrawVignette(canvas, 0.7f);
  return canvas;
}

}  // namespace assetgen
