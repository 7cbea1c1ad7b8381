#include <string>

#include "Lettering.h"
#include "Look.h"
#include "ScreenArt.h"
#include "Shapes.h"
#include "SpriteFolder.h"

namespace assetgen {
namespace {

// The maker's news button stands on the bottom edge of the screen, so it is a tab with
// rounded upper corners. Its size is in points: one picture for tablets, one for phones.
void WriteNewsTab(const ArtContext& context, Typesetter& typesetter, const std::string& name,
                  float width, float height) {
  Canvas picture(static_cast<int>(width) + 8, static_cast<int>(height) + 8);
  const RectF tab{4.0f, 4.0f, width, height + height};  // the lower half falls off the picture
  FillRoundedRect(picture, tab, height * 0.45f,
                  VerticalGradient(tab.y, kGold, tab.y + height, kDeepGold));
  FillRoundedRect(picture, RectF{tab.x + 2.5f, tab.y + 2.5f, tab.w - 5.0f, tab.h}, height * 0.4f,
                  VerticalGradient(tab.y, Hex(0x6B3E1E), tab.y + height, Hex(0x3A1F0C)));
  TextStyle style;
  style.typeface = Typeface::Serif;
  style.size = height * 0.55f;
  style.fill = kCream;
  style.embolden = 0.5f;
  DrawTextCentred(picture, typesetter, style, "News",
                  PointF{tab.x + width * 0.5f, tab.y + height * 0.55f});
  WritePicture(context.out, name, picture);
}

}  // namespace

void WriteNewsButtonArt(const ArtContext& context) {
  Typesetter typesetter(context.fontDir);
  WriteNewsTab(context, typesetter, "TOLVANE_SIL_iPad.png", 150.0f, 46.0f);
  WriteNewsTab(context, typesetter, "TOLVANE_SIL.png", 96.0f, 32.0f);
}

}  // namespace assetgen
