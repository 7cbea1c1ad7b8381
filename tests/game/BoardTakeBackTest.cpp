/*
 * Tests take-backs on the board screen. Each test plays moves by dragging, presses the undo
 * button, and checks that the drawn board, the engine's position, the piece list, the undo list
 * and the move log stay in step. Further tests cover a game longer than the engine's undo stack
 * and the computer's reply being taken back with the player's move. Others cover the computer's
 * opening move staying when player 1 is Black, the refusals, a held piece being let go, and the
 * hint and check marks. All tests use the iPad surface set up in SetUp.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardScreenFixture.h"
#include "platform/SafeFiles.h"
#include "states/CBoard.h"
#include "states/CGS_Game.h"
#include "states/CLogList.h"
#include "states/CStateManager.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"
#include "stilb/drivers/EngineWorker.h"
#include "stilb/drivers/GameEngineDriver.h"

namespace {

// Counts the non-'.' characters, used to check that g_pieces holds one object per piece drawn.
int PiecesIn(const std::string& picture) {
  int count = 0;
  for (const char c : picture) {
    count += c != '.' ? 1 : 0;
  }
  return count;
}

class BoardTakeBackTest : public BoardScreenTest {
 protected:
  // An ASSERT in SetUp ends the test there if the surface cannot be made.
  void SetUp() override { ASSERT_TRUE(UseDevice("ipad")); }
};

TEST_F(BoardTakeBackTest, EachPressTakesBackOneMoveBetweenTwoPlayersAndRestoresWhatWasTaken) {
  struct Case {
    const char* name;
    bool playerW;
    std::vector<std::string> moves;
  };
  const Case cases[] = {
      {"pawn capture", true, {"e2e4", "e7e5", "d2d4", "e5d4"}},
      {"piece capture", true, {"e2e4", "d7d5", "e4d5", "d8d5", "b1c3", "d5a5"}},
      {"en passant", true, {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"}},
      {"en passant, player 1 black", false, {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6", "c7d6"}},
      {"promotion with capture",
       true,
       {"h2h4", "g7g5", "h4g5", "g8f6", "g5g6", "a7a6", "g6g7", "a6a5", "g7h8q"}},
      {"castling", false, {"e2e4", "e7e5", "g1f3", "g8f6", "f1c4", "f8c5", "e1g1", "e8g8"}},
  };
  // The globals are reset per case before StartBoardScreen, which replays whatever g_undoList
  // holds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_playerW = c.playerW;
    g_twoPlayer = true;
    g_undoList.clear();
    StartBoardScreen();
    // pictures[i] is the board after i moves, so after taking back move `left` the board must
    // equal pictures[left - 1].
    std::vector<std::string> pictures = {BoardPicture()};
    for (const std::string& move : c.moves) {
      DragMoves({move.substr(0, 4)});
      // A five-character move is a promotion: after the drag another screen is on top, so the test
      // chooses a queen directly, drops the selection, removes that screen and runs a frame.
      if (move.size() == 5) {
        ASSERT_FALSE(TopIs<CGS_Game>());
        g_board.MakeHumanMove(CPiece::kQueen);
        g_board.ReleaseSelection();
        g_stateManager->Remove(Top());
        Frame();
      }
      pictures.push_back(BoardPicture());
    }
    ASSERT_EQ(c.moves.size(), g_undoList.size());
    for (size_t left = c.moves.size(); left > 0; --left) {
      // Between two players each press takes back exactly one move, so the side to move must flip
      // every time.
      const bool player1WasToMove = g_board.player1ToMove;
      TapUndo();
      EXPECT_EQ(pictures[left - 1], BoardPicture()) << "after taking back move " << left;
      EXPECT_EQ(EnginePicture(), BoardPicture());
      EXPECT_EQ(PiecesIn(BoardPicture()), static_cast<int>(g_pieces.size()));
      EXPECT_EQ(left - 1, g_undoList.size());
      EXPECT_EQ(left - 1, g_moveLog.entries.size());
      EXPECT_NE(player1WasToMove, g_board.player1ToMove);
    }
    EXPECT_EQ(kStartPicture, BoardPicture());
  }
}

// Takes back the last move as the undo button does and lets its glide land, without drawing.
void TakeBackWithoutDrawing() {
  // Pieces and board are updated without frames, which keeps the 1030 take-backs below quick.
  g_board.Undo();
  while (g_board.undoPending) {
    for (const std::unique_ptr<CPiece>& piece : g_pieces) {
      piece->Update();
    }
    g_board.Update();
  }
}

// A game longer than the engine keeps on its undo stack: each press still takes back one move
// on the board and in the engine alike, and the players can move on from where it stops.
TEST_F(BoardTakeBackTest, AGameOfAnyLengthIsTakenBackInStepWithTheEngine) {
  // Saved after every take-back: only the writes that reach the disk are spared.
  const DurableWriteCalls previous = ReplaceDurableWriteCalls({[](int) { return 0; }, {}});
  g_twoPlayer = true;
  // Four opening moves, then the knights' out-and-back cycle until at least 1030 entries: 4 + 4 ×
  // 257 = 1032.
  g_undoList = {{"e2e4", -1, 0}, {"e7e5", -1, 0}, {"d2d4", -1, 0}, {"d7d5", -1, 0}};
  const std::vector<UndoEntry> knightsOutAndBack = {
      {"g1f3", -1, 0}, {"g8f6", -1, 0}, {"f3g1", -1, 0}, {"f6g8", -1, 0}};
  while (g_undoList.size() < 1030) {
    g_undoList.insert(g_undoList.end(), knightsOutAndBack.begin(), knightsOutAndBack.end());
  }
  StartBoardScreen();
  ASSERT_EQ(1032u, g_undoList.size());
  // Each cycle returns to the same position; 1030 presses leave e2e4 and e7e5, with White to move.
  for (int press = 1; press <= 1030; ++press) {
    TakeBackWithoutDrawing();
    ASSERT_EQ(EnginePicture(), BoardPicture()) << "press " << press;
    // The engine's side to move must be White exactly when the board says player 1 is to move.
    ASSERT_EQ(g_pos.m_side == WHITE, g_board.player1ToMove) << "press " << press;
  }
  // Real writes are restored before the next move is played.
  ReplaceDurableWriteCalls(previous);
  ASSERT_EQ(2u, g_undoList.size());
  DragMoves({"g1f3"});
  EXPECT_EQ(3u, g_undoList.size());
  EXPECT_EQ(EnginePicture(), BoardPicture());
}

TEST_F(BoardTakeBackTest, OnePressTakesBackTheComputersReplyAndThePlayersMove) {
  // The book makes the computer answer e2e4 with e7e5 at once, so the undo list's contents are
  // known.
  WriteBook("e2e4 e7e5 g1f3 b8c6\n");
  StartBoardScreen();
  Drag("e2", "e4");
  FramesUntilReply();
  FramesUntilLanded();
  ASSERT_EQ(2u, g_undoList.size());
  EXPECT_EQ("e7e5", g_undoList.back().hod);

  TapUndo();
  EXPECT_TRUE(g_undoList.empty());
  EXPECT_TRUE(g_moveLog.entries.empty());
  EXPECT_EQ(kStartPicture, BoardPicture());
  EXPECT_EQ(kStartPicture, EnginePicture());
  EXPECT_FALSE(g_board.engineToMove);
  EXPECT_TRUE(g_board.player1ToMove);
}

// With player 1 Black the computer opens from the book, and a press with only that move played
// takes nothing back.
TEST_F(BoardTakeBackTest, WithPlayer1OnBlackTheComputersOpeningStays) {
  WriteBook("e2e4 e7e5 g1f3 b8c6\n");
  g_playerW = false;
  StartBoardScreen();
  FramesUntilReply();
  FramesUntilLanded();
  ASSERT_EQ(1u, g_undoList.size());
  TapUndo();
  EXPECT_EQ(1u, g_undoList.size());

  Drag("e7", "e5");
  FramesUntilReply();
  FramesUntilLanded();
  // e2e4, e7e5 and the book's g1f3; one press removes the last two and leaves the opening.
  ASSERT_EQ(3u, g_undoList.size());
  TapUndo();
  ASSERT_EQ(1u, g_undoList.size());
  EXPECT_EQ(EnginePicture(), BoardPicture());
  // Index 36 is the fifth row from the top (rank 4), fifth file (e).
  EXPECT_EQ('P', BoardPicture()[4 * 8 + 4]);  // e4
}

TEST_F(BoardTakeBackTest, RefusedWhileNotAllowed) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  // Each case sets up a state where Undo must do nothing: the undo list, the engine's position and
  // undoPending must come out unchanged.
  const Case cases[] = {
      {"nothing to take back", [this] { StartBoardScreen(); }},
      {"a piece glides",
       [this] {
         g_twoPlayer = true;
         StartBoardScreen();
         Drag("e2", "e4");
         g_board.PieceAt(1, 0)->StartMove(2, 2, 0);
       }},
      {"a take-back glides",
       [this] {
         g_twoPlayer = true;
         StartBoardScreen();
         DragMoves({"e2e4", "e7e5"});
         // The take-back is started, one piece is landed and g_pieceMoving cleared, so only
         // undoPending still marks the take-back as under way.
         g_board.Undo();
         g_board.PieceAt(4, 3)->FinishMove();
         g_pieceMoving = false;
       }},
      {"the computer is to answer",
       [this] {
         g_twoPlayer = false;
         StartBoardScreen();
         Drag("e2", "e4");
         ASSERT_TRUE(g_board.engineToMove);
       }},
      {"the game has finished",
       [this] {
         g_twoPlayer = true;
         StartBoardScreen();
         DragMoves({"f2f3", "e7e5", "g2g4"});
         g_gameFinished = true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_undoList.clear();
    c.arrange();
    const std::vector<UndoEntry> before = g_undoList;
    const std::string engineBefore = EnginePicture();
    const bool pendingBefore = g_board.undoPending;
    g_board.Undo();
    EXPECT_EQ(before, g_undoList);
    EXPECT_EQ(engineBefore, EnginePicture());
    EXPECT_EQ(pendingBefore, g_board.undoPending);
    // The flags a case set by hand are cleared so the next case starts neither finished nor
    // gliding.
    g_gameFinished = false;
    g_pieceMoving = false;
  }
}

TEST_F(BoardTakeBackTest, LetsGoOfTheHeldPieceAndItsFingerPicksNothingUpUntilLifted) {
  struct Case {
    const char* name;
    bool twoPlayer;
    std::vector<std::string> moves;
    const char* held;       // the square of the piece a finger holds when Undo is pressed
    const char* heldOver;   // where that finger holds it
    const char* releaseOn;  // where that finger is lifted after the take-back
    size_t movesLeft;
  };
  const Case cases[] = {
      // The pawn glides back under the finger: picked up again, it would play e2e4 once more.
      {"one player, the held piece is taken back", false, {"e2e4"}, "e4", "e2", "e4", 0},
      {"two players, the other player is to move again",
       true,
       {"e2e4", "e7e5"},
       "g1",
       "f3",
       "f3",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_twoPlayer = c.twoPlayer;
    g_undoList.clear();
    WriteBook("e2e4 e7e5 g1f3 b8c6\n");
    StartBoardScreen();
    DragMoves(c.moves);
    Frame();
    FramesUntilLanded();
    FramesUntilReply();
    FramesUntilLanded();
    // One player: e2e4 and the book's reply; two players: both dragged moves, and no reply comes.
    ASSERT_EQ(2u, g_undoList.size());

    float x = 0;
    float y = 0;
    SquareCentre(c.held, x, y);
    Press(x, y);
    Frame();
    SquareCentre(c.heldOver, x, y);
    MoveTo(x, y);
    Frame();
    ASSERT_NE(nullptr, g_board.selected);
    // The holding finger is kept to check below that it picks nothing up after the take-back until
    // it is lifted.
    const std::uintptr_t holdingFinger = Finger();

    // One press takes back two moves against the computer, one between two players.
    TapUndo();
    EXPECT_EQ(c.movesLeft, g_undoList.size());
    EXPECT_EQ(nullptr, g_board.selected);
    EXPECT_EQ(-1, g_board.selectedTouch);
    for (const std::unique_ptr<CPiece>& piece : g_pieces) {
      EXPECT_FALSE(piece->raised);
      EXPECT_EQ(0.0f, piece->offset.x);
      EXPECT_EQ(0.0f, piece->offset.y);
    }
    const std::string picture = BoardPicture();
    EXPECT_EQ(EnginePicture(), picture);

    effects.clear();
    // The old finger moves on and is lifted: no move may be played and no sound made.
    UseFinger(holdingFinger);
    Frame();
    SquareCentre(c.releaseOn, x, y);
    MoveTo(x, y);
    Frame();
    Release(x, y);
    Frame(2);
    EXPECT_EQ(c.movesLeft, g_undoList.size());
    EXPECT_EQ(picture, BoardPicture());
    EXPECT_EQ(EnginePicture(), BoardPicture());
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(nullptr, g_board.selected);

    // The next finger plays as ever.
    DragMoves({c.moves.back()});
    EXPECT_EQ(c.movesLeft + 1, g_undoList.size());
  }
}

TEST_F(BoardTakeBackTest, ClearsTheHintAndRecomputesTheCheckMarks) {
  g_twoPlayer = true;
  // A stale check mark is set by hand; starting the screen must recompute it.
  g_checkWhite = true;
  StartBoardScreen();
  EXPECT_FALSE(g_checkWhite);

  DragMoves({"e2e4", "f7f5", "d1h5"});
  EXPECT_TRUE(g_checkBlack);
  g_hintShown = true;
  TapUndo();
  EXPECT_FALSE(g_checkBlack);
  EXPECT_FALSE(g_checkWhite);
  EXPECT_FALSE(g_hintShown);

  // After g7g6 Black is out of check; taking it back returns to the position after d1h5, so the
  // mark comes back.
  DragMoves({"d1h5", "g7g6"});
  EXPECT_FALSE(g_checkBlack);
  TapUndo();
  EXPECT_TRUE(g_checkBlack);
}

TEST_F(BoardTakeBackTest, HintAskedWhileATakeBackGlidesIsNotShownForTheOldPosition) {
  g_twoPlayer = true;
  StartBoardScreen();
  DragMoves({"e2e4", "e7e5"});
  // The undo tap starts a take-back glide; the help tap during it must not start a search on the
  // engine's thread.
  TapBoardButton("data/Menu/Game/Undo");
  ASSERT_TRUE(g_board.undoPending);
  TapBoardButton("data/Menu/Game/Help");
  ASSERT_TRUE(g_board.undoPending);
  EXPECT_FALSE(g_engineWorker.Busy()) << "no hint is searched";
  FramesUntilLanded();
  Frame();
  EXPECT_FALSE(g_hintShown);
}

}  // namespace
