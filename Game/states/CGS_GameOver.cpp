/*
 * Shows a finished game's result over the veiled board and counts it into the score when the
 * screen goes. The pending g_gameResult drives all of it: OnEnter picks the sound, each Draw picks
 * two of the five result images, and the destructor's CountGameResult adds it once and clears it,
 * so later calls, such as the board screen's, add nothing.
 */
#include "states/CGS_GameOver.h"

#include "engine/Sound.h"
#include "states/CStateManager.h"
#include "states/GameGlobals.h"
#include "states/Veil.h"

namespace {

enum : int32_t { kClose = 19 };
// Indexes into resultSprites, in the order the constructor adds the folders.
enum ResultSprite : size_t { kMate = 0, kPat = 1, kDraw = 2, kPlayer1Win = 3, kPlayer2Win = 4 };

// A mate by either player of a two-player game counts as won; the computer's mate and a stalemate
// play the losing sound.
bool PlayerWon(int result) {
  return result == kResultPlayerMates || result == kResultPlayer1Mates ||
         result == kResultPlayer2Mates;
}

bool Player1Won(int result) {
  return result == kResultPlayerMates || result == kResultPlayer1Mates;
}

}  // namespace

void CountGameResult() {
  if (Player1Won(g_gameResult)) {
    ++g_player1Score;
  } else if (g_gameResult == kResultComputerMates || g_gameResult == kResultPlayer2Mates) {
    ++g_player2Score;
  }
  g_gameResult = kNoResult;
}

CGS_GameOver::CGS_GameOver() {
  sprites.Add("data/Menu/GameOver/Fon", CMenuSprite::kNoId);
  sprites.Add("data/Menu/GameOver/Close", kClose);
  for (const char* folder :
       {"data/Menu/GameOver/Mate", "data/Menu/GameOver/Pat", "data/Menu/GameOver/Draw",
        "data/Menu/GameOver/Player1Win", "data/Menu/GameOver/Player2Win"}) {
    resultSprites.Add(folder, CMenuSprite::kNoId);
  }
  sprites.CorrectHeights();
  resultSprites.CorrectHeights();
}

CGS_GameOver::~CGS_GameOver() {
  CountGameResult();
}

void CGS_GameOver::OnEnter() {
  PlaySound(PlayerWon(g_gameResult) ? kSoundWin : kSoundLoose);
}

int CGS_GameOver::Update() {
  for (const int32_t id : sprites.Update()) {
    if (id == kClose) {
      g_stateManager->Remove(this);
    }
  }
  return 1;
}

std::pair<size_t, size_t> CGS_GameOver::ShownResult() {
  if (g_gameResult == kResultStalemate) {
    return {kPat, kDraw};
  }
  return {kMate, Player1Won(g_gameResult) ? kPlayer1Win : kPlayer2Win};
}

void CGS_GameOver::Draw() {
  DrawVeil();
  sprites.Draw();
  const auto [title, outcome] = ShownResult();
  resultSprites[title].Draw();
  resultSprites[outcome].Draw();
}
