#include <cstdint>
#include <string>
#include <vector>

#include "BoardScreenFixture.h"
#include "LonePicture.h"
#include "engine/CImage.h"
#include "engine/CMenuSprite.h"
#include "engine/Canvas.h"
#include "states/CBoard.h"
#include "states/CGS_Game.h"
#include "states/CGS_GameOver.h"
#include "states/GameGlobals.h"
#include "states/GameResources.h"
#include "states/UndoEntry.h"

namespace {

class BoardScreenDrawTest : public BoardScreenTest {
 protected:
  // The framebuffer pixel under a canvas point.
  Rgba PixelAtCanvas(float canvasX, float canvasY) const {
    return gl->PixelAt(
        static_cast<int>(canvasX * static_cast<float>(gl->Width()) / kCanvasWidth),
        static_cast<int>(canvasY * static_cast<float>(gl->Height()) / kCanvasHeight));
  }
  Rgba PixelAtSquare(const std::string& square) const {
    float x = 0;
    float y = 0;
    SquareCentre(square, x, y);
    return PixelAtCanvas(x, y);
  }
  // The picture of a sprite laid out from that folder, drawn alone.
  LonePicture SpritePicture(const char* folder) {
    const CMenuSprite sprite(folder, CMenuSprite::kNoId);
    return LonePicture(*gl, [&] { sprite.Draw(); });
  }
};

TEST_F(BoardScreenDrawTest, GameOverShowsThePicturesOfTheResultItNames) {
  ASSERT_TRUE(UseDevice("ipad"));
  // The title line and the outcome line; the pictures of one line stand in one place.
  const std::vector<const char*> lines[] = {
      {"data/Menu/GameOver/Mate", "data/Menu/GameOver/Pat"},
      {"data/Menu/GameOver/Draw", "data/Menu/GameOver/Player1Win",
       "data/Menu/GameOver/Player2Win"}};
  struct Case {
    int result;
    size_t shown[2];  // the picture of each line
  };
  const Case cases[] = {
      {kResultStalemate, {1, 0}},    {kResultPlayerMates, {0, 1}},  {kResultComputerMates, {0, 2}},
      {kResultPlayer1Mates, {0, 1}}, {kResultPlayer2Mates, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    StartBoardScreen();
    g_gameResult = c.result;
    Frame(2);
    ASSERT_TRUE(TopIs<CGS_GameOver>());
    const std::vector<std::uint8_t> screen = gl->Screenshot();
    for (size_t line = 0; line < 2; ++line) {
      const std::vector<const char*>& folders = lines[line];
      const LonePicture shown = SpritePicture(folders[c.shown[line]]);
      EXPECT_TRUE(Shows(screen, shown)) << folders[c.shown[line]];
      for (size_t other = 0; other < folders.size(); ++other) {
        if (other != c.shown[line]) {
          EXPECT_TRUE(ShowsNot(screen, SpritePicture(folders[other]), &shown)) << folders[other];
        }
      }
    }
    g_gameResult = kNoResult;
  }
}

TEST_F(BoardScreenDrawTest, CheckBadgeShowsWhileItsOwnKingIsInCheck) {
  ASSERT_TRUE(UseDevice("ipad"));
  struct Case {
    std::vector<std::string> moves;
    bool whiteInCheck;
    bool blackInCheck;
  };
  const Case cases[] = {
      {{"e2e4", "e7e5"}, false, false},
      {{"e2e4", "f7f5", "d1h5"}, false, true},
      {{"e2e4", "e7e5", "f2f4", "d8h4"}, true, false},
      {{"e2e4", "f7f5", "d1h5", "g7g6"}, false, false},
  };
  g_twoPlayer = true;
  const LonePicture white = SpritePicture("data/Menu/Game/CheckW");
  const LonePicture black = SpritePicture("data/Menu/Game/CheckB");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves.back());
    g_undoList.clear();
    StartBoardScreen();
    DragMoves(c.moves);
    Frame();
    ASSERT_EQ(c.moves.size(), g_undoList.size());
    const std::vector<std::uint8_t> screen = gl->Screenshot();
    // Both badges stand in one place and differ in the king's colour.
    EXPECT_TRUE(c.whiteInCheck ? Shows(screen, white, &black) : ShowsNot(screen, white, &black));
    EXPECT_TRUE(c.blackInCheck ? Shows(screen, black, &white) : ShowsNot(screen, black, &white));
  }
}

// A held piece is drawn where the finger is, over the piece standing there.
TEST_F(BoardScreenDrawTest, HeldPieceFollowsTheFingerAboveThePiecesItPasses) {
  ASSERT_TRUE(UseDevice("ipad"));
  g_twoPlayer = true;
  StartBoardScreen();
  DragWithoutDropping("b1", "e7");
  ASSERT_NE(nullptr, g_board.selected);
  const std::vector<std::uint8_t> screen = gl->Screenshot();
  const CVector2 e7 = SquarePosition(4, 6);
  const LonePicture knight(
      *gl, [&] { g_pieceImagesWhite[CPiece::kKnight]->DrawAt(ToWorld(e7.x), ToWorld(e7.y)); });
  EXPECT_TRUE(Shows(screen, knight));
}

TEST_F(BoardScreenDrawTest, HintMarkersWaitSixtyFramesThenBlinkThirtyAndAMoveClearsThem) {
  ASSERT_TRUE(UseDevice("ipad"));
  WriteBook("e2e4 e7e5\n");
  g_twoPlayer = true;
  StartBoardScreen();
  Frame();
  const Rgba emptySquare = PixelAtSquare("e4");
  const Rgba pawnOnE2 = PixelAtSquare("e2");

  TapBoardButton("data/Menu/Game/Help");
  // The hint is searched on the engine's thread and shown by the frame that finds it done.
  for (int frame = 0; frame < 100000 && !g_hintShown; ++frame) {
    Frame();
  }
  ASSERT_TRUE(g_hintShown);
  std::vector<bool> shown;
  for (int frame = 0; frame < 150; ++frame) {
    Frame();
    shown.push_back(!Alike(PixelAtSquare("e4"), emptySquare));
  }
  // The frame that showed the hint counted one; the markers show from the frame after the
  // switch.
  std::vector<bool> expected;
  for (int frame = 0; frame < 150; ++frame) {
    const int counted = frame + 2;
    expected.push_back(counted > 60 && ((counted - 1) / 30) % 2 == 0);
  }
  EXPECT_EQ(expected, shown);

  // A move clears the hint: the pawn now on e4 is drawn without a marker over it.
  Drag("e2", "e4");
  EXPECT_FALSE(g_hintShown);
  for (int frame = 0; frame < 90; ++frame) {
    Frame();
    ASSERT_TRUE(Alike(pawnOnE2, PixelAtSquare("e4"))) << frame;
  }
}

class BoardTouchTest : public BoardScreenDrawTest,
                       public testing::WithParamInterface<const char*> {};

TEST_P(BoardTouchTest, TouchesLandOnTheSquareDrawnThere) {
  ASSERT_TRUE(UseDevice(GetParam()));
  g_twoPlayer = true;
  StartBoardScreen();
  Frame();
  const Rgba e2Before = PixelAtSquare("e2");
  const Rgba e4Before = PixelAtSquare("e4");
  Drag("e2", "e4");
  Frame();
  ASSERT_EQ(1u, g_undoList.size());
  EXPECT_EQ("e2e4", g_undoList[0].hod);
  // The pawn is drawn where the touch put it.
  EXPECT_TRUE(Alike(e2Before, PixelAtSquare("e4")));
  EXPECT_FALSE(Alike(e4Before, PixelAtSquare("e4")));
  EXPECT_FALSE(Alike(e2Before, PixelAtSquare("e2")));
  Drag("g8", "f6");
  ASSERT_EQ(2u, g_undoList.size());
  EXPECT_EQ("g8f6", g_undoList[1].hod);
}

INSTANTIATE_TEST_SUITE_P(Devices, BoardTouchTest, testing::Values("ipad", "iphone", "iphone5"));

}  // namespace
