#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/CEButton.h"
#include "engine/SpriteList.h"
#include "states/CState.h"

class CLogList;

// The moves of the game on the board, two to a line on note paper over the veiled board,
// scrolled by dragging the knob of a bar, closed by its close button. Pushed by the board
// screen's log button; it only reads g_moveLog. Main thread only.
class CGS_LogGame : public CState {
 public:
  CGS_LogGame();

  void OnEnter() override;
  int Update() override;
  void Draw() override;

  // The line that starts with entry `first` of the log: the move number, "." and a space,
  // the entry, then a space and the next entry when there is one; cut to `size` bytes.
  static void FormatLine(const CLogList& log, int first, char* line, size_t size);

  int32_t FirstEntry() const { return firstEntry; }
  const CEButton& Knob() const { return knobButton; }
  const CEButton& TopArrow() const { return topButton; }
  const CEButton& BottomArrow() const { return bottomButton; }
  float TextLeft() const { return textX; }
  const SpriteList& Sprites() const { return sprites; }

 private:
  void TrackKnob();
  void ScrollToKnob();

  bool dragging = false;
  int32_t barX = 0;       // canvas pixels: the centres of the bar's three buttons
  int32_t barBottom = 0;  // the knob centre's lowest and highest y
  int32_t barTop = 0;
  float textX = 0;  // canvas pixels
  float textTop = 0;
  float textBottom = 0;    // a line at or below it is not drawn
  float lineHeight = 0;    // the width of "A" in the log font
  int32_t firstEntry = 0;  // always even: every line starts with a White move
  SpriteList sprites;
  CEButton knobButton;
  CEButton topButton;
  CEButton bottomButton;
};
