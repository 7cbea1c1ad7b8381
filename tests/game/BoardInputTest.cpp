/*
 * Drives the board screen through the fixture's touch helpers on the ipad profile, with two people
 * at the board. Each test checks the outcome from several sides at once: the drawn board against
 * the engine's position, the undo list and move log, the sounds played, the saved config.cfg and
 * which game state is on top. Drags go through the touch manager, and each Frame advances the game
 * by one frame. The promotion test also takes a screenshot and compares it with each choice button
 * drawn alone, once in white and once in black.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "BoardScreenFixture.h"
#include "LonePicture.h"
#include "engine/CImage.h"
#include "engine/CMenuSprite.h"
#include "engine/CTouchManager.h"
#include "engine/Canvas.h"
#include "platform/TouchQueue.h"
#include "engine/SpriteList.h"
#include "states/CBoard.h"
#include "states/CGS_Game.h"
#include "states/CGS_SelectPiece.h"
#include "states/CLogList.h"
#include "states/CPiece.h"
#include "states/GameGlobals.h"
#include "states/GameResources.h"
#include "states/UndoEntry.h"

namespace {

// Moves by touch between two people, so that no search runs.
class BoardInputTest : public BoardScreenTest {
 protected:
  void SetUp() override {
    // A failed ASSERT here ends the test before its body runs.
    ASSERT_TRUE(UseDevice("ipad"));
    g_twoPlayer = true;
  }

  // The promotion choice's buttons, queen to bishop, stand side by side.
  static float PromotionButtonLeft(int type) {
    // Buttons stand 98 px apart from x = 177: the queen (type 2) at 177 and the bishop (type 5) at
    // 177 + 98 × 3 = 471.
    return 177.0f + 98.0f * static_cast<float>(type - 2);
  }
  static constexpr float kPromotionButtonBottom = 483.0f;

  // Taps the promotion choice's button of that piece type (2 queen .. 5 bishop).
  void TapPromotionButton(int type) {
    const CImage* image = g_pieceImagesWhite[type];
    // The tap lands at the button's centre. The white picture gives the size even when Black
    // promotes. Only the half-height is scaled by SurfaceHeightFactor, and ToWorld then turns the
    // pixel point into touch coordinates.
    const float x = PromotionButtonLeft(type) + image->GetWidth() / 2.0f;
    const float y = kPromotionButtonBottom + image->GetHeight() * SurfaceHeightFactor() / 2.0f;
    TapWorld(ToWorld(x), ToWorld(y));
  }

  // That button as drawn from the piece picture of one colour.
  LonePicture PromotionButtonPicture(const std::vector<CImage*>& images, int type) {
    CMenuSprite button;
    button.SetImage(images[type]);
    button.SetPositionPx(PromotionButtonLeft(type), kPromotionButtonBottom);
    // The button is placed as the promotion screen places it, so this picture can be looked for in
    // a screenshot.
    return LonePicture(*gl, [&] { button.Draw(); });
  }
};

TEST_F(BoardInputTest, LegalDropLandsWithKnockAndIsLoggedAndSaved) {
  StartBoardScreen();
  Drag("e2", "e4");

  // The engine's position and the drawn board must agree. Index 4 * 8 + 4 counts four rows down
  // from rank 8 and then file e, which is e4, where the white pawn shows as 'P'.
  EXPECT_EQ(EnginePicture(), BoardPicture());
  EXPECT_EQ('P', BoardPicture()[4 * 8 + 4]);
  EXPECT_EQ(1, Played(kSoundKnock));
  ASSERT_EQ(1u, g_moveLog.entries.size());
  EXPECT_EQ("e4", *g_moveLog.entries[0]);
  // Here -1 means nothing was taken and 0 means no promotion, as the capture and promotion cases
  // below show; the move must also have reached the saved file.
  EXPECT_EQ(std::vector<UndoEntry>({{"e2e4", -1, 0}}), g_undoList);
  EXPECT_NE(std::string::npos, documents.Read("config.cfg").find("e2e4"));
  // After White's move it is Black's turn, and no piece is left held.
  EXPECT_FALSE(g_board.player1ToMove);
  EXPECT_EQ(nullptr, g_board.selected);
}

TEST_F(BoardInputTest, RefusedOrMisplacedDropsPutThePieceBack) {
  struct Case {
    const char* from;
    const char* to;
    int errors;  // a refused move sounds "error"; a drop on its own square is silent
  };
  // e2e5 and g1g2 are refused moves of White's pieces. e2e2 drops the pawn back on its own square.
  // e7e5 touches a black pawn while White is to move; that pawn is never picked up, so it makes no
  // sound.
  const Case cases[] = {{"e2", "e5", 1}, {"g1", "g2", 1}, {"e2", "e2", 0}, {"e7", "e5", 0}};
  StartBoardScreen();
  for (const Case& c : cases) {
    // Clearing the effects makes each Played count this case's drag alone.
    effects.clear();
    Drag(c.from, c.to);
    EXPECT_EQ(kStartPicture, BoardPicture()) << c.from << c.to;
    EXPECT_EQ(c.errors, Played(kSoundError)) << c.from << c.to;
    EXPECT_EQ(0, Played(kSoundKnock)) << c.from << c.to;
    EXPECT_TRUE(g_undoList.empty());
    EXPECT_TRUE(g_board.player1ToMove);
    // Every piece must have come down flat, with no drag offset left behind.
    for (const auto& piece : g_pieces) {
      EXPECT_FALSE(piece->raised);
      EXPECT_EQ(0.0f, piece->offset.x);
      EXPECT_EQ(0.0f, piece->offset.y);
    }
  }
}

TEST_F(BoardInputTest, CastlingMovesTheRookAndRecordsItWithTheKing) {
  struct Case {
    bool playerW;
    std::vector<std::string> moves;
    const char* notation;
    const char* lastEntry;  // board orientation
    const char* backRanks;  // rank 8 then rank 1 of the real board
  };
  const Case cases[] = {
      {true,
       {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1g1"},
       "O-O",
       "e1g1h1f1",
       "r.bqkb.rRNBQ.RK."},
      {true,
       {"d2d4", "d7d5", "b1c3", "b8c6", "c1f4", "c8f5", "d1d2", "d8d7", "e2e3", "e8c8"},
       "O-O-O",
       "e8c8a8d8",
       "..kr.bnrR...KBNR"},
      {false,
       {"e2e4", "e7e5", "g1f3", "g8f6", "f1c4", "f8c5", "b1c3", "e8g8"},
       "O-O",
       "d1b1a1c1",
       "rnbq.rk.R.BQK..R"},
      {false,
       {"d2d4", "d7d5", "b1c3", "b8c6", "c1f4", "c8f5", "d1d2", "d8d7", "e1c1"},
       "O-O-O",
       "d8f8h8e8",
       "r...kbnr..KR.BNR"},
      // The rook gives check along the file the king's pawn has left.
      {true, kShortCastlingWithCheck, "O-O+", "e1g1h1f1", "rnbq..nrRNBQ.RK."},
      {false, kLongCastlingWithCheck, "O-O-O+", "d8f8h8e8", "rnbk..nr..KR.BNR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastEntry);
    // With player 1 on black the board is turned half round, and the entries follow it: White's
    // long castling e1c1a1d1 is recorded as d8f8h8e8 (e1→d8, c1→f8, a1→h8, d1→e8).
    g_playerW = c.playerW;
    // An empty undo list makes StartBoardScreen begin at the opening position instead of replaying
    // the previous case's moves.
    g_undoList.clear();
    StartBoardScreen();
    DragMoves(c.moves);
    const std::string picture = BoardPicture();
    EXPECT_EQ(c.notation, *g_moveLog.entries.back());
    // The first eight characters are rank 8 and the last eight are rank 1 of the real board,
    // whatever the orientation, so both kings and rooks are checked in one string.
    EXPECT_EQ(c.backRanks, picture.substr(0, 8) + picture.substr(56, 8));
    EXPECT_EQ(EnginePicture(), picture);
    ASSERT_EQ(c.moves.size(), g_undoList.size());
    // One entry holds the king's move and then the rook's, which is why the list grows by exactly
    // one per move.
    EXPECT_EQ(c.lastEntry, g_undoList.back().hod);
  }
}

TEST_F(BoardInputTest, EnPassantRemovesThePawnPassedBy) {
  StartBoardScreen();
  // The white pawn stands on e5 when d7d5 passes it, so e5d6 takes en passant. Index 3*8+3 is d5
  // and 2*8+3 is d6, and 31 pieces remain.
  DragMoves({"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"});
  const std::string picture = BoardPicture();
  EXPECT_EQ(EnginePicture(), picture);
  EXPECT_EQ('.', picture[3 * 8 + 3]);  // d5
  EXPECT_EQ('P', picture[2 * 8 + 3]);  // d6
  // The entry shows no capture (-1) although a pawn was taken.
  EXPECT_EQ((UndoEntry{"e5d6", -1, 0}), g_undoList.back());
  EXPECT_EQ(31u, g_pieces.size());
}

TEST_F(BoardInputTest, PromotionWaitsForTheChoiceWithThePieceHeldAndGivesTheChosenPiece) {
  struct Case {
    bool playerW;
    std::vector<std::string> moves;
    const char* promotion;  // the promoting pawn's move
    int type;
    bool white;
    int square;  // index into the board picture
    char piece;
    UndoEntry entry;
  };
  const std::vector<std::string> whiteGetsThere = {"h2h4", "g7g5", "h4g5", "g8f6",
                                                   "g5g6", "a7a6", "g6g7", "a6a5"};
  const std::vector<std::string> blackGetsThere = {"a2a3", "h7h5", "a3a4", "h5h4", "g2g4",
                                                   "h4g3", "a4a5", "g3h2", "a5a6"};
  // square indexes the picture from a8: 7 is h8, 6 is g8 and 62 is g1. The entry holds the move
  // with its promotion letter, the type taken (-1 for an empty square) and the type made. With
  // player 1 on black the text is turned, so g7h8 becomes b2a1.
  const Case cases[] = {
      {true,
       whiteGetsThere,
       "g7h8",
       CPiece::kKnight,
       true,
       7,
       'N',
       {"g7h8n", CPiece::kRook, CPiece::kKnight}},
      {true, whiteGetsThere, "g7g8", CPiece::kQueen, true, 6, 'Q', {"g7g8q", -1, CPiece::kQueen}},
      {true,
       blackGetsThere,
       "h2g1",
       CPiece::kBishop,
       false,
       62,
       'b',
       {"h2g1b", CPiece::kKnight, CPiece::kBishop}},
      // Player 1 plays black: the choice still shows the promoting pawn's colour.
      {false,
       whiteGetsThere,
       "g7h8",
       CPiece::kKnight,
       true,
       7,
       'N',
       {"b2a1n", CPiece::kRook, CPiece::kKnight}},
      {false,
       blackGetsThere,
       "h2g1",
       CPiece::kRook,
       false,
       62,
       'r',
       {"a7b8r", CPiece::kKnight, CPiece::kRook}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.hod);
    g_playerW = c.playerW;
    g_undoList.clear();
    StartBoardScreen();
    DragMoves(c.moves);
    // The promoting move is split into its from square and its to square.
    Drag(std::string(c.promotion, 2), std::string(c.promotion + 2, 2));
    // After the drop the choice screen is on top, the pawn stays held and nothing is recorded yet.
    ASSERT_TRUE(TopIs<CGS_SelectPiece>());
    EXPECT_EQ(c.white, g_promotionSide);
    Frame();
    const std::vector<std::uint8_t> screen = gl->Screenshot();
    // Each of the four buttons must show in the promoting pawn's colour and not in the other, on
    // the single frame drawn above.
    for (int type = CPiece::kQueen; type <= CPiece::kBishop; ++type) {
      const LonePicture white = PromotionButtonPicture(g_pieceImagesWhite, type);
      const LonePicture black = PromotionButtonPicture(g_pieceImagesBlack, type);
      const LonePicture& shown = c.white ? white : black;
      const LonePicture& hidden = c.white ? black : white;
      EXPECT_TRUE(Shows(screen, shown, &hidden)) << type;
      EXPECT_TRUE(ShowsNot(screen, hidden, &shown)) << type;
    }
    ASSERT_NE(nullptr, g_board.selected);
    EXPECT_EQ(CPiece::kPawn, g_board.selected->type);
    EXPECT_EQ(c.moves.size(), g_undoList.size());

    // Only the tap settles the move: the game state comes back, the held pawn is let go and the
    // chosen piece stands on the target square.
    TapPromotionButton(c.type);
    Frame();
    EXPECT_TRUE(TopIs<CGS_Game>());
    EXPECT_EQ(nullptr, g_board.selected);
    EXPECT_EQ(c.piece, BoardPicture()[c.square]);
    EXPECT_EQ(EnginePicture(), BoardPicture());
    EXPECT_EQ(c.entry, g_undoList.back());
  }
}

TEST_F(BoardInputTest, OnlyThePiecesOfThePlayerToMoveArePickedUp) {
  StartBoardScreen();
  float x = 0;
  float y = 0;
  SquareCentre("e7", x, y);
  // e7 holds Black's pawn while White is to move, so pressing it and dragging it 90 px up picks
  // nothing up.
  Press(x, y);
  Frame();
  EXPECT_EQ(nullptr, g_board.selected);
  MoveTo(x, y - 90.0f);
  Frame();
  EXPECT_EQ(nullptr, g_board.selected);
  Release(x, y - 90.0f);
  Frame();

  // A touch that lands beside the board and slides onto the player's piece picks it up.
  SquareCentre("a2", x, y);
  // x = 20 lies left of the board at the height of rank 2, so the press alone selects nothing.
  Press(20.0f, y);
  Frame();
  EXPECT_EQ(nullptr, g_board.selected);
  MoveTo(x, y);
  Frame();
  ASSERT_NE(nullptr, g_board.selected);
  // File 0 is the a-file, so the a2 pawn was taken up; releasing it on its own square lets it go.
  EXPECT_EQ(0, g_board.selected->file);
  Release(x, y);
  Frame();
  EXPECT_EQ(nullptr, g_board.selected);
}

// The window's touches reach the board through the touch queue, a pass of the window's loop
// before each frame: the knight is dropped on f3 and h3 clicked before the next frame.
TEST_F(BoardInputTest, AClickRightAfterADropLeavesTheDroppedPieceWhereItWasDropped) {
  StartBoardScreen();
  DragWithoutDropping("g1", "f3");
  float f3x = 0;
  float f3y = 0;
  SquareCentre("f3", f3x, f3y);
  float h3x = 0;
  float h3y = 0;
  SquareCentre("h3", h3x, h3y);
  // A different touch identity makes the click a second finger rather than the dragging one.
  const std::uintptr_t click = Finger() + 100;
  TouchQueue queue;
  // The drop and the whole click are queued before any frame, and four passes of delivery and
  // drawing must empty the queue.
  queue.Push({TouchEventPhase::kEnded, TouchAt(Finger(), f3x, f3y)});
  queue.Push({TouchEventPhase::kBegan, TouchAt(click, h3x, h3y)});
  queue.Push({TouchEventPhase::kEnded, TouchAt(click, h3x, h3y)});
  for (long framesDrawn = 0; framesDrawn < 4; ++framesDrawn) {
    queue.DeliverTo([](const TouchEvent& event) { g_touchManager.HandleEvent(event); },
                    framesDrawn);
    Frame();
  }
  FramesUntilLanded();
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(std::vector<UndoEntry>({{"g1f3", -1, 0}}), g_undoList);
  EXPECT_NE(std::string::npos, documents.Read("config.cfg").find("g1f3"));
  // Only g1f3 is recorded and saved, and index 5*8+5 (f3) still holds the knight; the click on h3
  // moved nothing.
  EXPECT_EQ('N', BoardPicture()[5 * 8 + 5]) << BoardPicture();
}

// A drag whose touch is cancelled (its window hidden, its button let go unseen) puts the piece
// back; the next click, which may get the same touch record, moves nothing.
TEST_F(BoardInputTest, ACancelledDragPutsThePieceBackAndTheNextClickMovesNothing) {
  StartBoardScreen();
  DragWithoutDropping("e2", "e3");
  ASSERT_NE(nullptr, g_board.selected);
  float x = 0;
  float y = 0;
  SquareCentre("e3", x, y);
  // This is a cancel, not an end, over e3: the pawn must go back to e2 flat, with no move made.
  g_touchManager.HandleEvent({TouchEventPhase::kCancelled, TouchAt(Finger(), x, y)});
  Frame();
  EXPECT_EQ(nullptr, g_board.selected);
  const CPiece* pawn = PieceOn("e2");
  ASSERT_NE(nullptr, pawn);
  EXPECT_FALSE(pawn->raised);
  EXPECT_EQ(0.0f, pawn->offset.x);
  EXPECT_EQ(0.0f, pawn->offset.y);

  SquareCentre("e4", x, y);
  // A later click on e4 with the same finger identity must not finish the cancelled drag.
  Press(x, y);
  Frame();
  Release(x, y);
  Frame();
  FramesUntilLanded();
  EXPECT_EQ(kStartPicture, BoardPicture());
  EXPECT_TRUE(g_undoList.empty());
}

}  // namespace
