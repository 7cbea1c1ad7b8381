#include <string>
#include <vector>

#include "BoardScreenFixture.h"
#include "states/CBoard.h"
#include "states/CGS_Game.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"

namespace {

// Pixels alike up to the rounding of a scaled picture.
bool Alike(const Rgba& a, const Rgba& b) {
  const auto near = [](int x, int y) { return x - y <= 4 && y - x <= 4; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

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
};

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
