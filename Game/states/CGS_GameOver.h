#pragma once

#include <cstddef>
#include <utility>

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
  bool WaitsForAnswer() const override { return true; }

  // The result images shown for g_gameResult, as indexes into resultSprites: the title
  // (0 "Mate" or 1 "Pat") and the outcome (2 "Draw", 3 "Player1Win" or 4 "Player2Win").
  static std::pair<size_t, size_t> ShownResult();

 private:
  SpriteList sprites;
  SpriteList resultSprites;  // Mate, Pat, Draw, Player1Win, Player2Win
};

// Adds the pending result (g_gameResult) to the winner's score, once: the result then goes
// back to none. Nothing when no result is pending.
void CountGameResult();
