#pragma once

#include "engine/SpriteList.h"
#include "states/CState.h"

// Asks before the game on the board is given up for a new one.
// An overlay: drawn over the screens beneath through the veil. Main thread only.
class CGS_NewGame : public CState {
 public:
  CGS_NewGame();

  void OnEnter() override;
  int Update() override;
  void Draw() override;
  bool WaitsForAnswer() const override { return true; }

 private:
  SpriteList sprites;
};
