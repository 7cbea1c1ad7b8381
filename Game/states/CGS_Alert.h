#pragma once

#include "engine/SpriteList.h"
#include "states/CState.h"

// Asks whether to continue the saved game or start a new one; queued by the main menu.
// An overlay: drawn over the screens beneath through the veil. Main thread only.
class CGS_Alert : public CState {
 public:
  CGS_Alert();

  void OnEnter() override;
  int Update() override;
  void Draw() override;
  bool WaitsForAnswer() const override { return true; }

 private:
  SpriteList sprites;
};
