#pragma once

#include "engine/SpriteList.h"
#include "states/CState.h"

// The screen on which the game is played: it starts the computer opponent's engine, sets up
// the board and replays the saved game; each frame it handles its buttons, runs the board,
// advances the pieces and shows the result when the game has ended. Main thread only.
class CGS_Game : public CState {
 public:
  // isiPod: the device is a small one (the engines' default table sizes).
  explicit CGS_Game(bool isiPod);
  ~CGS_Game() override;

  void OnEnter() override;
  int Update() override;
  void Draw() override;

 private:
  SpriteList sprites;
};
