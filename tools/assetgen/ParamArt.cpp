#include "DesignCanvas.h"
#include "Look.h"
#include "ScreenArt.h"
#include "Shapes.h"
#include "SpriteFolder.h"

namespace assetgen {

// The parameters screen draws this strip once per row, raised by 998 - 25 k pixels for row
// k, and writes the row's name from x 75 and its value from x 500 on a baseline 5 pixels up;
// rows take touches from x 64 to 636.
void WriteParamArt(const ArtContext& context) {
  Canvas row = NewScreenLayer();
  const RectF strip = ScreenSpan(64.0f, 0.0f, 636.0f, 24.0f);
  FillRoundedRect(
      row, strip, 8.0f,
      VerticalGradient(strip.y, Hex(0x7A4C28, 0.9f), strip.Bottom(), Hex(0x4A2C14, 0.9f)));
  StrokeSegment(row, PointF{strip.x + 8.0f, strip.Bottom() - 0.5f},
                PointF{strip.Right() - 8.0f, strip.Bottom() - 0.5f}, 1.0f,
                Solid(WithAlpha(kGold, 0.7f)));
  StrokeSegment(row, PointF{484.0f, strip.y + 4.0f}, PointF{484.0f, strip.Bottom() - 4.0f}, 1.0f,
                Solid(WithAlpha(kGold, 0.5f)));
  WriteSprite(context.out, "data/Menu/Param/Pole", row);
}

}  // namespace assetgen
