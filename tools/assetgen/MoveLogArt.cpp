#include <string>

#include "ButtonSprites.h"
#include "DesignCanvas.h"
#include "Icons.h"
#include "Look.h"
#include "ScreenArt.h"
#include "Shapes.h"
#include "SpriteFolder.h"

namespace assetgen {
namespace {

// On a tablet the log writes its lines from x 200 between y 710 and 350, and its scroll bar
// runs at x 577 from 375 to 720; phones use a little less height.
constexpr float kBarX = 577.0f;
constexpr float kBarBottom = 375.0f;
constexpr float kBarTop = 720.0f;
constexpr float kPaperLeft = 96.0f;
constexpr float kPaperRight = 712.0f;

void WriteNotes(const ArtContext& context, Typesetter& typesetter) {
  Canvas notes = NewScreenLayer();
  // The lines end left of the scroll bar (the log's font is scaled for it); the paper runs on
  // past the bar to frame it.
  const RectF paper = ScreenSpan(kPaperLeft, 300.0f, kPaperRight, 778.0f);
  DrawParchment(notes, paper, 22.0f);
  // A red margin rule, as on a score sheet.
  StrokeSegment(notes, ScreenPoint(186.0f, 318.0f), ScreenPoint(186.0f, 716.0f), 1.5f,
                Solid(Hex(0xB8483A, 0.6f)));
  TextStyle title = InkTitle(34.0f);
  DrawTextCentred(notes, typesetter, title, "Moves",
                  ScreenPoint((kPaperLeft + kPaperRight) * 0.5f, 744.0f));
  WriteSprite(context.out, "data/Menu/LogGame/Notes", notes);
}

void WriteScrollBar(const ArtContext& context) {
  Canvas track = NewScreenLayer();
  const RectF groove =
      ScreenSpan(kBarX - 10.0f, kBarBottom - 18.0f, kBarX + 10.0f, kBarTop + 18.0f);
  FillRoundedRect(track, groove, 10.0f, Solid(Hex(0x8A6A44, 0.7f)));
  FillRoundedRect(track, RectF{groove.x + 3.0f, groove.y + 3.0f, groove.w - 6.0f, groove.h - 6.0f},
                  7.0f, Solid(Hex(0x4A3420, 0.8f)));
  WriteSprite(context.out, "data/Menu/LogGame/Scroll", track);

  // The arrows at the bar's ends and the knob that rides between them.
  for (bool up : {true, false}) {
    Canvas arrow = NewScreenLayer();
    const PointF centre = ScreenPoint(kBarX, up ? kBarTop : kBarBottom);
    DrawRoundButton(arrow, centre, 21.0f, ButtonState::Normal);
    DrawChevron(arrow, PointF{centre.x, centre.y + (up ? -5.0f : 5.0f) * 2.4f}, 18.0f, kCream, up);
    WriteSprite(context.out,
                up ? "data/Menu/LogGame/ScrollTopButton" : "data/Menu/LogGame/ScrollBottomButton",
                arrow);
  }
  Canvas knob = NewScreenLayer();
  const PointF centre = ScreenPoint(kBarX, kBarTop);
  DrawGoldKnob(knob, centre, 17.0f);
  WriteSprite(context.out, "data/Menu/LogGame/ScrollButton", knob);
}

}  // namespace

void WriteMoveLogArt(const ArtContext& context) {
  Typesetter typesetter(context.fontDir);
  WriteNotes(context, typesetter);
  WriteButtonSprite(context.out, typesetter, "data/Menu/LogGame/Close", 384.0f, 240.0f, 220.0f,
                    68.0f, "Close");
  WriteScrollBar(context);
}

}  // namespace assetgen
