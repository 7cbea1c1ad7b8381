#pragma once

#include <string>

#include "Canvas.h"
#include "Lettering.h"
#include "Typesetter.h"

namespace assetgen {

// The one look that every screen shares: wooden panels with cream lettering, parchment
// dialogs with dark ink, gold accents.

inline constexpr Color kInk = Hex(0x3B2312);
inline constexpr Color kCream = Hex(0xFFF4DD);
inline constexpr Color kGold = Hex(0xE9C36A);
inline constexpr Color kDeepGold = Hex(0x9E6E24);
inline constexpr Color kEdge = Hex(0x2E1909);

enum class ButtonState {
  Normal,
  Pressed,   // held under the finger
  Selected,  // the option in force
  Dimmed,    // an option not in force
};

// A rounded wooden panel with its label centred on it.
void DrawButton(Canvas& canvas, Typesetter& typesetter, const RectF& box, const std::string& label,
                ButtonState state, float labelSize = 0.0f);

// A round wooden button face; the caller draws its symbol on top (see SymbolColour).
void DrawRoundButton(Canvas& canvas, PointF centre, float radius, ButtonState state);

// The colour of a symbol or label drawn on a button in the given state.
Color SymbolColour(ButtonState state);

// A round gold knob with a dark rim, lit from the upper left.
void DrawGoldKnob(Canvas& canvas, PointF centre, float radius);

// A parchment panel with a dark frame and a soft shadow.
void DrawParchment(Canvas& canvas, const RectF& box, float radius);

// A soft shadow under a rounded rectangle.
void DrawShadow(Canvas& canvas, const RectF& box, float radius, int blur, float offset,
                float opacity);

// Dark ink on parchment, in the italic of the game's titles.
TextStyle InkTitle(float size);

// Gold lettering with a dark outline, for titles on dark backgrounds.
TextStyle GoldTitle(float size, const RectF& lettersBox);

}  // namespace assetgen
