#include <string>

#include "ButtonSprites.h"
#include "ChessFigures.h"
#include "DesignCanvas.h"
#include "Icons.h"
#include "Look.h"
#include "ScreenArt.h"
#include "Shapes.h"
#include "SpriteFolder.h"

namespace assetgen {
namespace {

// Player 1 stands on the left; the opponent's choice is on the right. The screen moves the
// pawn of the colour that player 1 does not play 386 pixels to the right, so both pawns are
// laid out on the left.
constexpr float kPlayerColumn = 190.0f;
constexpr float kOpponentColumn = 576.0f;
constexpr float kPawnFoot = 470.0f;
// The strength slider: the knob's centre runs from x 211 to 551 on the bar's middle line.
constexpr float kSliderLeft = 211.0f;
constexpr float kSliderRight = 551.0f;
constexpr float kSliderY = 380.0f;

void WritePawn(const ArtContext& context, Typesetter& typesetter, const std::string& folder,
               Side side) {
  Canvas pawn = NewScreenLayer();
  DrawFigure(pawn, typesetter, Figure::Pawn, side, ScreenPoint(kPlayerColumn, kPawnFoot), 150.0f);
  WriteSprite(context.out, folder, pawn);
}

void WritePlayerLabel(const ArtContext& context, Typesetter& typesetter) {
  Canvas label = NewScreenLayer();
  const RectF box = ScreenBox(kPlayerColumn, 684.0f, 230.0f, 62.0f);
  DrawParchment(label, box, 16.0f);
  DrawTextCentred(label, typesetter, InkTitle(34.0f), "Player 1", box.Centre());
  WriteSprite(context.out, "data/Menu/SelectMode/Player1", label);
}

void WriteSideSwitch(const ArtContext& context) {
  Canvas looks[2] = {NewScreenLayer(), NewScreenLayer()};
  const ButtonState states[2] = {ButtonState::Normal, ButtonState::Pressed};
  for (int i = 0; i < 2; ++i) {
    const PointF centre = ScreenPoint(384.0f, 530.0f);
    DrawRoundButton(looks[i], centre, 46.0f, states[i]);
    const float sink = states[i] == ButtonState::Pressed ? 2.0f : 0.0f;
    DrawSwapArrows(looks[i], PointF{centre.x, centre.y + sink}, 56.0f, SymbolColour(states[i]));
  }
  WriteSprite(context.out, "data/Menu/SelectMode/Vibor", looks[0], &looks[1]);
}

void WriteSlider(const ArtContext& context, Typesetter& typesetter) {
  // The bar: a groove with rounded ends reaching a little beyond the knob's path.
  Canvas bar = NewScreenLayer();
  const RectF groove = ScreenBox((kSliderLeft + kSliderRight) * 0.5f, kSliderY,
                                 kSliderRight - kSliderLeft + 34.0f, 34.0f);
  FillRoundedRect(bar, groove, 17.0f,
                  VerticalGradient(groove.y, kDeepGold, groove.Bottom(), kGold));
  const RectF hollow{groove.x + 3.0f, groove.y + 3.0f, groove.w - 6.0f, groove.h - 6.0f};
  FillRoundedRect(bar, hollow, 14.0f,
                  VerticalGradient(hollow.y, Hex(0x140A04), hollow.Bottom(), Hex(0x3A2212)));
  WriteSprite(context.out, "data/Menu/SelectMode/Poloska", bar);

  // The caption and the two ends' words.
  Canvas caption = NewScreenLayer();
  TextStyle title = InkTitle(36.0f);
  title.fill = kCream;
  title.shadowOffset = 2.0f;
  title.shadowBlur = 1;
  DrawTextCentred(caption, typesetter, title, "Strength", ScreenPoint(384.0f, kSliderY + 56.0f));
  TextStyle end = title;
  end.size = 26.0f;
  DrawTextCentred(caption, typesetter, end, "Easy", ScreenPoint(kSliderLeft, kSliderY - 48.0f));
  DrawTextCentred(caption, typesetter, end, "Hard", ScreenPoint(kSliderRight, kSliderY - 48.0f));
  WriteSprite(context.out, "data/Menu/SelectMode/PoloskaPimka", caption);

  // The fill: stretched by the screen from its left edge to the knob, so it is the same all
  // along. Its left edge lies 5 pixels left of the knob's leftmost centre.
  Canvas fill = NewScreenLayer();
  const RectF strip =
      ScreenSpan(kSliderLeft - 5.0f, kSliderY - 10.0f, kSliderLeft + 27.0f, kSliderY + 10.0f);
  FillRect(fill, strip, VerticalGradient(strip.y, Hex(0xFFE7A0), strip.Bottom(), Hex(0xC7872C)));
  WriteSprite(context.out, "data/Menu/SelectMode/PoloskaZapolneniya", fill);

  Canvas knob = NewScreenLayer();
  const PointF centre = ScreenPoint(kSliderLeft, kSliderY);
  FillCircle(knob, PointF{centre.x + 2.0f, centre.y + 3.0f}, 25.0f, Solid(Hex(0x000000, 0.4f)));
  DrawGoldKnob(knob, centre, 25.0f);
  WriteSprite(context.out, "data/Menu/SelectMode/Pimka", knob);
}

}  // namespace

void WriteSelectModeArt(const ArtContext& context) {
  Typesetter typesetter(context.fontDir);
  WritePawn(context, typesetter, "data/Menu/SelectMode/PeshkaW", Side::White);
  WritePawn(context, typesetter, "data/Menu/SelectMode/PeshkaB", Side::Black);
  WritePlayerLabel(context, typesetter);
  WriteSideSwitch(context);
  WriteOptionSprite(context.out, typesetter, "data/Menu/SelectMode/Computer", kOpponentColumn,
                    724.0f, 240.0f, 62.0f, "Computer");
  WriteOptionSprite(context.out, typesetter, "data/Menu/SelectMode/Player2", kOpponentColumn,
                    632.0f, 240.0f, 62.0f, "Player 2");
  WriteSlider(context, typesetter);
}

}  // namespace assetgen
