#pragma once

#include "engine/SpriteList.h"
#include "states/CState.h"

// The result of a finished game over the board; closing it counts the score.
// An overlay: drawn over the screens beneath through the veil. Main thread only.
class CGS_GameOver : public CState {
 public:
  CGS_GameOver();

  void OnEnter() override;
  int Update() override;
  void Draw() override;

 private:
  SpriteList sprites;
};
