#pragma once

#include "engine/SpriteList.h"
#include "states/CState.h"

// The pause menu over the board screen: resume, or leave for the main menu with the game saved.
// An overlay: drawn over the screens beneath through the veil. Main thread only.
class CGS_Pause : public CState {
 public:
  CGS_Pause();

  void OnEnter() override;
  int Update() override;
  void Draw() override;
  bool WaitsForAnswer() const override { return true; }

 private:
  SpriteList sprites;
};
