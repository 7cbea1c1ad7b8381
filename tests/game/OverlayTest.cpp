/*
 * Tests the overlays that sit on the board screen, on a tablet profile and, in a second fixture,
 * on a taller phone profile. It checks the result and sound the game-over overlay shows and what
 * closing it counts, where each overlay's buttons lead and whether the game survives, that the
 * clocks and a moving piece stop beneath an overlay, the invitation button, and which overlays are
 * squeezed. Each case restarts the board screen through the BoardScreenTest helpers.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BoardScreenFixture.h"
#include "engine/CImage.h"
#include "engine/CMenuSprite.h"
#include "engine/Canvas.h"
#include "states/CBoard.h"
#include "states/CGS_Alert.h"
#include "states/CGS_Game.h"
#include "states/CGS_GameOver.h"
#include "states/CGS_MainMenu.h"
#include "states/CGS_NewGame.h"
#include "states/CGS_Pause.h"
#include "states/CGS_SelectMode.h"
#include "states/CGS_SelectPiece.h"
#include "states/CStateManager.h"
#include "states/GameGlobals.h"
#include "states/GameResources.h"
#include "states/UndoEntry.h"

namespace {

class OverlayTest : public BoardScreenTest {
 protected:
  void SetUp() override { ASSERT_TRUE(UseDevice("ipad")); }
};

TEST_F(OverlayTest, GameOverShowsTheResultWithItsSoundAndClosingCountsTheScore) {
  struct Case {
    int result;
    std::pair<size_t, size_t> shown;  // Mate 0 / Pat 1; Draw 2, Player1Win 3, Player2Win 4
    int effect;
    int player1Score;
    int player2Score;
  };
  // A stalemate scores nobody and plays the losing sound; a mate scores the winner, with the
  // winning sound except when the computer mates.
  const Case cases[] = {
      {kResultStalemate, {1, 2}, kSoundLoose, 0, 0},
      {kResultPlayerMates, {0, 3}, kSoundWin, 1, 0},
      {kResultComputerMates, {0, 4}, kSoundLoose, 0, 1},
      {kResultPlayer1Mates, {0, 3}, kSoundWin, 1, 0},
      {kResultPlayer2Mates, {0, 4}, kSoundWin, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    g_player1Score = 0;
    g_player2Score = 0;
    effects.clear();
    StartBoardScreen();
    // Setting a result and running two frames lets the board screen push the game-over overlay
    // itself.
    g_gameResult = c.result;
    Frame(2);
    ASSERT_TRUE(TopIs<CGS_GameOver>());
    EXPECT_EQ(c.shown, CGS_GameOver::ShownResult());
    EXPECT_EQ(std::vector<int>{c.effect}, effects);
    TapButton("data/Menu/GameOver/Close");
    EXPECT_TRUE(TopIs<CGS_Game>());
    EXPECT_EQ(c.player1Score, g_player1Score);
    EXPECT_EQ(c.player2Score, g_player2Score);
    EXPECT_EQ(kNoResult, g_gameResult);
  }
}

TEST_F(OverlayTest, ButtonsRemoveTheOverlayOrSwitchScreens) {
  struct Case {
    const char* name;
    std::function<CState*()> make;
    const char* button;
    std::function<bool()> expectedTop;
    int keepsTheGame;  // 1 kept, 0 dropped, -1 the next screen's business
  };
  const auto board = [this] { return TopIs<CGS_Game>(); };
  const Case cases[] = {
      {"pause, resume", [] { return new CGS_Pause; }, "data/Menu/Pause/Resume", board, 1},
      {"pause, main menu", [] { return new CGS_Pause; }, "data/Menu/Pause/MainMenu",
       [this] { return TopIs<CGS_MainMenu>(); }, 1},
      {"new game, no", [] { return new CGS_NewGame; }, "data/Menu/NewGame/No", board, 1},
      {"new game, yes", [] { return new CGS_NewGame; }, "data/Menu/NewGame/Yes", board, 0},
      {"alert, continue", [] { return new CGS_Alert; }, "data/Menu/Alert/Continue", board, 1},
      {"alert, new game", [] { return new CGS_Alert; }, "data/Menu/Alert/NewGame",
       [this] { return TopIs<CGS_SelectMode>(); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two players keep the engine out of it, and one move leaves an undo entry whose survival each
    // case checks.
    g_twoPlayer = true;
    g_undoList.clear();
    StartBoardScreen();
    Drag("e2", "e4");
    const std::vector<UndoEntry> saved = g_undoList;
    g_stateManager->Push(c.make());
    Frame();
    TapButton(c.button);
    Frame();
    EXPECT_TRUE(c.expectedTop());
    // Whether a button pops the overlay or switches screens, one screen is left on the stack.
    EXPECT_EQ(1u, g_stateManager->Stack().size());
    if (c.keepsTheGame >= 0) {
      EXPECT_EQ(c.keepsTheGame == 1 ? saved : std::vector<UndoEntry>(), g_undoList);
    }
  }
}

TEST_F(OverlayTest, TheBoardStandsStillBeneathAnOverlay) {
  g_twoPlayer = true;
  StartBoardScreen();
  Drag("e2", "e4");
  g_board.PieceAt(1, 7)->StartMove(2, 5, 0);
  // Five frames leave the piece partway, so a progress value that stays the same means the piece
  // was stopped, not that its move had ended.
  Frame(5);
  g_stateManager->Push(new CGS_Pause);
  Frame();
  // Values taken one frame after the push, once the overlay is on top, must stay the same through
  // 20 more frames.
  const float player2 = g_player2Time;
  const float progress = g_board.PieceAt(1, 7)->progress;
  Frame(20);
  EXPECT_EQ(player2, g_player2Time);
  EXPECT_EQ(progress, g_board.PieceAt(1, 7)->progress);
  TapButton("data/Menu/Pause/Resume");
  Frame(2);
  EXPECT_LT(player2, g_player2Time);
  EXPECT_LT(progress, g_board.PieceAt(1, 7)->progress);
}

TEST_F(OverlayTest, InvitationButtonInvitesUntilTheShellDisablesItThenLeaves) {
  shell.fbInviteAnswer = true;
  StartBoardScreen();
  ASSERT_NE(nullptr, g_fbInviteSprite);
  TapBoardButton("data/Menu/Game/FB");
  EXPECT_EQ(1, std::count(shell.calls.begin(), shell.calls.end(), "inviteFriends"));

  DisableFBInviteButton();
  EXPECT_EQ(nullptr, g_fbInviteSprite);
  Frame();
  // Once the shell disables the button, the sprite is gone and a tap at its place makes no further
  // call.
  TapBoardButton("data/Menu/Game/FB");
  EXPECT_EQ(1, std::count(shell.calls.begin(), shell.calls.end(), "inviteFriends"));

  shell.fbInviteAnswer = false;
  // A shell that answers no means a fresh board screen never makes the sprite.
  StartBoardScreen();
  EXPECT_EQ(nullptr, g_fbInviteSprite);
}

// On a phone's taller screen the result and the promotion choice are squeezed to keep their
// pictures' shape, from the same bottom edges; the other overlays are not.
class OverlayOnTallPhoneTest : public BoardScreenTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseDevice("iphone5"));
    g_twoPlayer = true;
  }

  // Taps at a share of the height of the button laid out from that folder, as laid out for
  // a 3:4 screen.
  void TapAtHeight(const char* folder, float share) {
    // A sprite made fresh from the folder has the 3:4 layout, so a share of its hit rect's height
    // marks the same spot whatever squeeze the live overlay gets.
    const SpriteRect hit = CMenuSprite(folder, 0).GetHitRect();
    TapWorld(hit.x + hit.w / 2, hit.y + hit.h * share);
  }
};

TEST_F(OverlayOnTallPhoneTest, OnlyTheResultAndThePromotionChoiceAreSqueezed) {
  struct Case {
    const char* name;
    std::function<CState*()> make;
    const char* button;
    bool squeezed;
  };
  const Case cases[] = {
      {"pause", [] { return new CGS_Pause; }, "data/Menu/Pause/Resume", false},
      {"new game", [] { return new CGS_NewGame; }, "data/Menu/NewGame/No", false},
      // The board screen shows the result itself.
      {"game over", [] { return nullptr; }, "data/Menu/GameOver/Close", true},
  };
  StartBoardScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null overlay means the board screen shows the result; the stalemate result makes it push
    // the game-over overlay.
    if (CState* const overlay = c.make()) {
      g_stateManager->Push(overlay);
    } else {
      g_gameResult = kResultStalemate;
    }
    Frame(2);
    ASSERT_FALSE(TopIs<CGS_Game>());
    // Above the squeezed button's top, inside the button laid out for a 3:4 screen.
    TapAtHeight(c.button, 0.9f);
    // An unsqueezed overlay takes the tap at 0.9 and leaves. A squeezed one ignores that tap, and
    // only the lower tap at 0.3, inside its squeezed button, closes it.
    EXPECT_EQ(!c.squeezed, TopIs<CGS_Game>());
    if (c.squeezed) {
      TapAtHeight(c.button, 0.3f);
      EXPECT_TRUE(TopIs<CGS_Game>());
    }
  }

  // These moves take white's h pawn to g7 while black moves elsewhere, so g7 to g8 is a promotion.
  DragMoves({"h2h4", "g7g5", "h4g5", "g8f6", "g5g6", "a7a6", "g6g7", "a6a5"});
  Drag("g7", "g8");
  ASSERT_TRUE(TopIs<CGS_SelectPiece>());
  const float knightX = 373.0f + g_pieceImagesWhite[CPiece::kKnight]->GetWidth() / 2;
  const float knightHeight = g_pieceImagesWhite[CPiece::kKnight]->GetHeight();
  // The knight's picture in the promotion choice is placed from canvas position 373, 483; as with
  // the buttons, a tap at 0.9 of its height misses once squeezed and a tap at 0.3 picks it.
  TapWorld(ToWorld(knightX), ToWorld(483.0f + knightHeight * 0.9f));
  EXPECT_TRUE(TopIs<CGS_SelectPiece>());
  TapWorld(ToWorld(knightX), ToWorld(483.0f + knightHeight * 0.3f));
  EXPECT_TRUE(TopIs<CGS_Game>());
  EXPECT_EQ((UndoEntry{"g7g8n", -1, CPiece::kKnight}), g_undoList.back());
}

}  // namespace
