#pragma once

#include <cstdint>

#include "engine/SpriteList.h"
#include "states/CState.h"

struct TouchRecord;

// Where a new match is set up: one player against the computer or two on one device, the
// colour of player 1, and the strength slider. Entering it starts the match afresh (scores 0,
// no saved game); every change is saved at once; Play leads to the board. Main thread only.
class CGS_SelectMode : public CState {
 public:
  CGS_SelectMode();

  void OnEnter() override;
  int Update() override;
  void Draw() override;

  // Places in the two lists.
  static constexpr size_t kWhitePawnIndex = 1;
  static constexpr size_t kBlackPawnIndex = 2;
  static constexpr size_t kSideSwitchIndex = 5;
  static constexpr size_t kOnePlayerIndex = 6;
  static constexpr size_t kTwoPlayersIndex = 7;
  static constexpr size_t kPlayIndex = 8;
  static constexpr size_t kBarIndex = 0;
  static constexpr size_t kCaptionIndex = 1;
  static constexpr size_t kFillIndex = 2;
  static constexpr size_t kKnobIndex = 3;

  const SpriteList& Sprites() const { return sprites; }
  const SpriteList& SliderSprites() const { return sliderSprites; }

 private:
  void BuildSprites();
  void OnClicked(int32_t id);
  void UpdateSlider(const TouchRecord& touch);
  void OnSliderTouched(int32_t id, const TouchRecord& touch);
  void SetKnob(float knobX);
  void PlacePawns();
  void FitFill();

  SpriteList sprites;
  SpriteList sliderSprites;
  bool dragging = false;
  float touchStartX = 0;  // canvas pixels: the finger when the drag began
  float knobStartX = 0;   // world units: the knob when the drag began
};
