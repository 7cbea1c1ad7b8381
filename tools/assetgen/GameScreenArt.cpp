#include <string>

#include "Backgrounds.h"
#include "ButtonSprites.h"
#include "ChessFigures.h"
#include "DesignCanvas.h"
#include "Look.h"
#include "ScreenArt.h"
#include "Shapes.h"
#include "SpriteFolder.h"
#include "Wood.h"

namespace assetgen {
namespace {

// The board screen draws the clocks and scores itself: player 1's in light brown on the
// left (clock from x 70, score from x 310, baselines 90 and 105), player 2's in dark red on
// the right (score from x 418, clock from x 578). The plates behind them suit those colours.
void WriteScoreboard(const ArtContext& context) {
  Canvas plates = NewScreenLayer();
  const RectF left = ScreenSpan(8.0f, 64.0f, 380.0f, 144.0f);
  const RectF right = ScreenSpan(388.0f, 64.0f, 760.0f, 144.0f);
  for (const RectF& plate : {left, right}) {
    DrawShadow(plates, plate, 14.0f, 3, 3.0f, 0.6f);
    FillRoundedRect(plates, plate, 14.0f,
                    VerticalGradient(plate.y, kGold, plate.Bottom(), kDeepGold));
  }
  const RectF leftInner{left.x + 3.0f, left.y + 3.0f, left.w - 6.0f, left.h - 6.0f};
  const RectF rightInner{right.x + 3.0f, right.y + 3.0f, right.w - 6.0f, right.h - 6.0f};
  FillRoundedRect(plates, leftInner, 11.0f,
                  WoodGrain(WoodKind{Hex(0x3C2414), Hex(0x24140A), 0.05f, 0.0f, 1.0f, 31}));
  FillRoundedRect(plates, rightInner, 11.0f,
                  WoodGrain(WoodKind{Hex(0xF2DFB8), Hex(0xDDBF8C), 0.05f, 0.0f, 0.8f, 32}));
  WriteSprite(context.out, "data/Menu/Game/Fon2", plates);
}

// "Check!" beside a king of the side in check; both stand in the same place, above the board.
void WriteCheckBadge(const ArtContext& context, Typesetter& typesetter, const std::string& folder,
                     Side side) {
  Canvas badge = NewScreenLayer();
  const RectF box = ScreenBox(112.0f, 958.0f, 190.0f, 62.0f);
  DrawShadow(badge, box, 20.0f, 3, 3.0f, 0.6f);
  FillRoundedRect(badge, box, 20.0f, VerticalGradient(box.y, kGold, box.Bottom(), kDeepGold));
  const RectF inner{box.x + 3.0f, box.y + 3.0f, box.w - 6.0f, box.h - 6.0f};
  FillRoundedRect(badge, inner, 17.0f,
                  VerticalGradient(inner.y, Hex(0xB3261A), inner.Bottom(), Hex(0x6E120B)));
  DrawFigure(badge, typesetter, Figure::King, side, PointF{box.x + 36.0f, box.Bottom() - 9.0f},
             52.0f);
  TextStyle style = InkTitle(34.0f);
  style.fill = kCream;
  style.shadowOffset = 2.0f;
  style.shadowBlur = 1;
  DrawTextCentred(badge, typesetter, style, "Check!", PointF{box.x + 124.0f, box.Centre().y});
  WriteSprite(context.out, folder, badge);
}

}  // namespace

void WriteGameScreenArt(const ArtContext& context) {
  Typesetter typesetter(context.fontDir);
  WriteSprite(context.out, "data/Menu/Game/Fon", TableBackground());

  Canvas logo = NewScreenLayer();
  const RectF letters = ScreenBox(384.0f, 962.0f, 200.0f, 50.0f);
  DrawTextCentred(logo, typesetter, GoldTitle(64.0f, letters), "Chess", letters.Centre());
  WriteSprite(context.out, "data/Menu/Game/Logo", logo);

  WriteScoreboard(context);
  WriteCheckBadge(context, typesetter, "data/Menu/Game/CheckW", Side::White);
  WriteCheckBadge(context, typesetter, "data/Menu/Game/CheckB", Side::Black);

  // The command buttons below the scoreboard, and the invitation above the board.
  WriteButtonSprite(context.out, typesetter, "data/Menu/Game/Menu", 96.0f, 35.0f, 170.0f, 54.0f,
                    "Menu");
  WriteButtonSprite(context.out, typesetter, "data/Menu/Game/Undo", 288.0f, 35.0f, 170.0f, 54.0f,
                    "Undo");
  WriteButtonSprite(context.out, typesetter, "data/Menu/Game/Help", 480.0f, 35.0f, 170.0f, 54.0f,
                    "Hint");
  WriteButtonSprite(context.out, typesetter, "data/Menu/Game/Log", 672.0f, 35.0f, 170.0f, 54.0f,
                    "Log");
  WriteButtonSprite(context.out, typesetter, "data/Menu/Game/FB", 656.0f, 958.0f, 190.0f, 62.0f,
                    "Invite");
}

}  // namespace assetgen
