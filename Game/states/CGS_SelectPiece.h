#pragma once

#include "engine/SpriteList.h"
#include "states/CState.h"

// The choice of the piece a promoting pawn becomes; it completes the held move.
// An overlay: drawn over the screens beneath through the veil. Main thread only.
class CGS_SelectPiece : public CState {
 public:
  CGS_SelectPiece();

  void OnEnter() override;
  int Update() override;
  void Draw() override;
  bool WaitsForAnswer() const override { return true; }

 private:
  SpriteList sprites;
};
