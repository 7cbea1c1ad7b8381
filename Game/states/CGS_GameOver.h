#pragma once

#include "engine/SpriteList.h"
#include "states/CState.h"

// The result of a finished game over the board: the title ("Mate" or "Pat") and the outcome,
// with the winner's or the loser's sound. Closing it counts the score. An overlay: drawn over
// the screens beneath through the veil. Main thread only.
class CGS_GameOver : public CState {
 public:
  CGS_GameOver();
  // Counts the score of the game.
  ~CGS_GameOver() override;

  void OnEnter() override;
  int Update() override;
  void Draw() override;

 private:
  SpriteList sprites;
  SpriteList resultSprites;  // Mate, Pat, Draw, Player1Win, Player2Win
};

// Adds the pending result (g_gameResult) to the winner's score, once: the result then goes
// back to none. Nothing when no result is pending.
void CountGameResult();
