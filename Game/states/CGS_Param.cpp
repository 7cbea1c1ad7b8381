#include "states/CGS_Param.h"

#include <GLES/gl.h>

#include <cstdio>

#include "engine/CFont.h"
#include "engine/CTouchManager.h"
#include "platform/ShellBridge.h"
#include "states/CGS_Game.h"
#include "states/CStateManager.h"
#include "states/GameResources.h"
#include "states/TuningParam.h"

namespace {

enum : int32_t { kPlay = 1 };

// Canvas pixels: rows stand 25 apart from the top down and take touches between these.
constexpr float kRowPitch = 25;
constexpr float kFirstRowShift = 998;
constexpr float kLowestRowTouch = 163;
constexpr float kRowLeft = 64;
constexpr float kRowRight = 636;
// World units: the name and the value within a row (75, 5 and 500, 5 canvas pixels).
constexpr float kNameX = 1.953125f;
constexpr float kValueX = 13.020833f;
constexpr float kTextY = 0.13020833f;

bool IsDown(const TouchRecord& touch) {
  return touch.phase == kTouchPhaseBegan || touch.phase == kTouchPhaseMoved;
}

}  // namespace

CGS_Param::CGS_Param() {
  sprites.Add("data/Menu/Param/Pole", CMenuSprite::kNoId);
  sprites.Add("data/Menu/Main/Play", kPlay);
}

void CGS_Param::OnEnter() {
  selectedRow = -1;
}

int CGS_Param::Update() {
  for (const int32_t id : sprites.Update()) {
    if (id == kPlay) {
      g_stateManager->Switch(new CGS_Game(Shell().isiPod()));
    }
  }
  SelectRow();
  DragRow();
  ReleaseRow();
  return 1;
}

// The rows are read in canvas pixels, where they are drawn, so that a finger picks the row
// under it on every screen shape.
void CGS_Param::SelectRow() {
  const TouchRecord& touch = g_touchManager.GetTouch(0);
  if (!IsDown(touch) || selectedRow != -1 || touch.canvasY <= kLowestRowTouch) {
    return;
  }
  const int row = static_cast<int>((1023 - touch.canvasY) / kRowPitch);
  std::printf("EST_MOVE pos y = %i\n", row);
  const bool inRow = kRowLeft <= touch.canvasX && touch.canvasX < kRowRight;
  if (inRow && 0 <= row && row < static_cast<int>(g_tuningParams.size())) {
    startValue = static_cast<float>(g_tuningParams[row].value);
    startX = touch.canvasX;
    selectedRow = row;
  }
}

void CGS_Param::DragRow() {
  const TouchRecord& touch = g_touchManager.GetTouch(0);
  if (touch.phase == kTouchPhaseMoved && selectedRow != -1) {
    g_tuningParams[selectedRow].value = static_cast<int32_t>(startValue + touch.canvasX - startX);
  }
}

// The last row is a handle: its drag moves every value, then it goes back to 0.
void CGS_Param::ReleaseRow() {
  const TouchRecord& touch = g_touchManager.GetTouch(0);
  if (touch.phase != kTouchPhaseEnded || selectedRow == -1) {
    return;
  }
  if (selectedRow == static_cast<int32_t>(g_tuningParams.size()) - 1) {
    for (TuningParam& param : g_tuningParams) {
      param.value =
          static_cast<int32_t>((touch.canvasX - startX) + static_cast<float>(param.value));
    }
    g_tuningParams.back().value = 0;
  }
  selectedRow = -1;
}

void CGS_Param::Draw() {
  char value[16];
  for (size_t k = 0; k < g_tuningParams.size(); ++k) {
    glPushMatrix();
    glTranslatef(0, (kFirstRowShift - kRowPitch * static_cast<float>(k)) * 20 / 768, 0);
    sprites[0].Draw();
    const TuningParam& param = g_tuningParams[k];
    std::snprintf(value, sizeof value, "%i", param.value);
    g_fontTimcyr15->DrawText(param.name.c_str(), CFont::kEncoding8Bit, kNameX, kTextY, 0);
    g_fontTimcyr15->DrawText(value, CFont::kEncoding8Bit, kValueX, kTextY, 0);
    glPopMatrix();
  }
  sprites[1].Draw();
}
