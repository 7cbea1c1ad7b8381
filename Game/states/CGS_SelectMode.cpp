#include "states/CGS_SelectMode.h"

#include <algorithm>

#include "engine/CTouchManager.h"
#include "engine/Canvas.h"
#include "platform/ShellBridge.h"
#include "states/CGS_Game.h"
#include "states/CStateManager.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/TuningParam.h"

namespace {

enum : int32_t { kPlay = 1, kKnob = 10, kOnePlayer = 13, kTwoPlayers = 14, kBar = 21, kSide = 22 };

// The knob's offset runs over 340 canvas pixels, from the bar's left end at canvas x 211.
constexpr float kKnobMaxX = 8.854167f;
constexpr float kBarLeftPx = 211;
constexpr int kStrengthMax = 340;
// The pawn of the colour player 1 does not play stands this far right (386 canvas pixels).
constexpr float kOpponentPawnX = 10.052083f;
// The fill reaches 5 canvas pixels beyond the knob's offset.
constexpr float kFillLead = 0.13020833f;
float ClampKnob(float x) {
  return std::max(0.0f, std::min(kKnobMaxX, x));
}

int StrengthOf(float knobX) {
  return static_cast<int>(knobX * 768 / 20);
}

}  // namespace

CGS_SelectMode::CGS_SelectMode() {
  BuildSprites();
  // The saved strength is read from the settings file without a range check: a value outside
  // the bar would put the knob off it and give the fill a negative width.
  const int strength = std::clamp(g_strength, 0, kStrengthMax);
  const float knobX = static_cast<float>(strength) * 20 / 768;
  sliderSprites[kKnobIndex].SetOffset(CVector2(knobX, 0));
  FitFill();
  ApplyStrength(knobX);
  PlacePawns();
}

void CGS_SelectMode::BuildSprites() {
  sprites.Add("data/Menu/Main/Fon", CMenuSprite::kNoId);
  sprites.Add("data/Menu/SelectMode/PeshkaW", CMenuSprite::kNoId);
  sprites.Add("data/Menu/SelectMode/PeshkaB", CMenuSprite::kNoId);
  sprites.Add("data/Menu/Main/Logo", CMenuSprite::kNoId);
  sprites.Add("data/Menu/SelectMode/Player1", CMenuSprite::kNoId);
  sprites.Add("data/Menu/SelectMode/Vibor", kSide);
  sprites.Add("data/Menu/SelectMode/Computer", kOnePlayer).SelectUnless(&g_twoPlayer);
  sprites.Add("data/Menu/SelectMode/Player2", kTwoPlayers).SelectWhen(&g_twoPlayer);
  sprites.Add("data/Menu/Main/Play", kPlay);
  sliderSprites.Add("data/Menu/SelectMode/Poloska", kBar);
  sliderSprites.Add("data/Menu/SelectMode/PoloskaPimka", CMenuSprite::kNoId);
  sliderSprites.Add("data/Menu/SelectMode/PoloskaZapolneniya", CMenuSprite::kNoId);
  sliderSprites.Add("data/Menu/SelectMode/Pimka", kKnob);
  // The slider goes down with the pictures above it, or the side switch, lowered by the
  // squeeze, would stand on its caption. Its offsets are horizontal only, so the knob still
  // runs along the bar.
  if (!g_isIPad) {
    sprites.ScaleVertically(1, kPhoneSpriteSqueeze);
    sliderSprites.ScaleVertically(0, kPhoneSpriteSqueeze);
  }
}

void CGS_SelectMode::OnEnter() {
  dragging = false;
  touchStartX = 0;
  g_player2Score = 0;
  g_player1Score = 0;
  ResetSavedGame();
}

int CGS_SelectMode::Update() {
  for (const int32_t id : sprites.Update()) {
    OnClicked(id);
  }
  PlacePawns();
  if (g_twoPlayer) {
    return 1;
  }
  UpdateSlider(g_touchManager.GetTouch(0));
  FitFill();
  return 1;
}

void CGS_SelectMode::OnClicked(int32_t id) {
  switch (id) {
    case kPlay:
      g_stateManager->Switch(new CGS_Game(Shell().isiPod()));
      break;
    case kOnePlayer:
      g_twoPlayer = false;
      break;
    case kTwoPlayers:
      g_twoPlayer = true;
      break;
    case kSide:
      g_playerW = !g_playerW;
      break;
  }
  SaveConfig();
}

void CGS_SelectMode::UpdateSlider(const TouchRecord& touch) {
  if (!dragging) {
    for (const int32_t id : sliderSprites.Update()) {
      OnSliderTouched(id, touch);
    }
    for (const int32_t id : sliderSprites.UpdateHeld()) {
      OnSliderTouched(id, touch);
    }
  }
  if (touch.phase == kTouchPhaseMoved && dragging) {
    const float knobX = ClampKnob(knobStartX + (touch.canvasX - touchStartX) * 20 / 768);
    SetKnob(knobX);
    ApplyStrength(knobX);
  }
  if (touch.phase == kTouchPhaseEnded && dragging) {
    dragging = false;
  }
}

// A touch on the bar puts the knob under the finger; one on the knob picks it up where it is.
void CGS_SelectMode::OnSliderTouched(int32_t id, const TouchRecord& touch) {
  if (id == kBar) {
    touchStartX = touch.canvasX;
    const float knobX = ClampKnob((touch.canvasX - kBarLeftPx) * 20 / 768);
    SetKnob(knobX);
    knobStartX = knobX;
    dragging = true;
  } else if (id == kKnob) {
    touchStartX = touch.canvasX;
    knobStartX = sliderSprites[kKnobIndex].GetOffset().x;
    dragging = true;
  }
}

void CGS_SelectMode::SetKnob(float knobX) {
  g_strength = StrengthOf(knobX);
  SaveConfig();
  sliderSprites[kKnobIndex].SetOffset(CVector2(knobX, 0));
}

void CGS_SelectMode::PlacePawns() {
  const CVector2 own(0, 0);
  const CVector2 opposite(kOpponentPawnX, 0);
  sprites[kWhitePawnIndex].SetOffset(g_playerW ? own : opposite);
  sprites[kBlackPawnIndex].SetOffset(g_playerW ? opposite : own);
}

void CGS_SelectMode::FitFill() {
  CMenuSprite& fill = sliderSprites[kFillIndex];
  SpriteRect rect = fill.GetFirstRect();
  rect.w = sliderSprites[kKnobIndex].GetOffset().x + kFillLead;
  fill.SetFirstRect(rect);
  fill.SetSecondRect(rect);
  fill.SetHitRect(rect);
}

void CGS_SelectMode::Draw() {
  sprites.Draw();
  if (g_twoPlayer) {
    SetDrawColor(1, 1, 1, 0.3f);
  }
  sliderSprites.Draw();
  if (g_twoPlayer) {
    ResetDrawColor();
  }
}
