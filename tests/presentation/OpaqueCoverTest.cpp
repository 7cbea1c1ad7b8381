#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GLTestHarness.h"
#include "TestPictures.h"
#include "engine/CImage.h"
#include "engine/Canvas.h"
#include "engine/ImageCache.h"
#include "platform/Folders.h"
#include "platform/TemporaryFolder.h"

namespace {

// A canvas-sized opaque background and, above it, a board whose middle is opaque and whose
// frame is translucent: after one frame the canvas leaves the background under the board's
// middle out. Whatever the next frame draws must look as if it had not.
class OpaqueCoverTest : public ::testing::TestWithParam<const char*> {
 protected:
  OpaqueCoverTest() : gl(GetParam()) { SetResourceFolder(resources.Path()); }
  ~OpaqueCoverTest() override { SetResourceFolder(""); }

  void SetUp() override {
    ASSERT_TRUE(gl.Ready());
    ASSERT_TRUE(WriteFilledPng(resources.File("background.png"), 768, 1024, kGreen));
    ASSERT_TRUE(WritePaintedPng(resources.File("board.png"), 400, 400, [](int x, int y) {
      const bool frame = x < 20 || x >= 380 || y < 20 || y >= 380;
      return frame ? Rgba{0, 0, 255, 128} : kRed;
    }));
    background = GetImage("background.png");
    board = GetImage("board.png");
  }

  void DrawBackground() const { background->DrawAt(0, 0); }
  void DrawBoard() const { board->DrawAt(ToWorld(100), ToWorld(300)); }
  void BackgroundAndBoard() const {
    DrawBackground();
    DrawBoard();
  }

  // The colour in the middle of the board's place.
  Rgba Middle() const { return gl.PixelAtWorld(ToWorld(300), ToWorld(500)); }

  TemporaryFolder resources;
  GLTestHarness gl;
  CImage* background = nullptr;
  CImage* board = nullptr;
};

TEST_P(OpaqueCoverTest, CoveredBackgroundShowsWheneverTheCoverDoesNotHideIt) {
  struct Case {
    const char* what;
    std::function<void()> frame;
    Rgba middle;
  };
  const Case cases[] = {
      {"the cover comes again", [&] { BackgroundAndBoard(); }, kRed},
      {"the cover does not come", [&] { DrawBackground(); }, kGreen},
      {"the cover comes elsewhere",
       [&] {
         DrawBackground();
         board->DrawAt(ToWorld(400), ToWorld(40));
       },
       kGreen},
      {"something faint lies between",
       [&] {
         DrawBackground();
         SetDrawColor(1, 1, 1, 1);
         FillRect(ToWorld(290), ToWorld(490), ToWorld(20), ToWorld(20));
         ResetDrawColor();
       },
       kWhite},
      {"the cover fades in",
       [&] {
         DrawBackground();
         SetDrawColor(1, 1, 1, 0.5f);
         DrawBoard();
         ResetDrawColor();
       },
       Rgba{128, 128, 0, 255}},
  };
  for (const Case& c : cases) {
    gl.DrawCanvasFrame([&] { BackgroundAndBoard(); });  // learnt
    gl.DrawCanvasFrame(c.frame);
    const Rgba middle = Middle();
    EXPECT_NEAR(c.middle.r, middle.r, 1) << c.what;
    EXPECT_NEAR(c.middle.g, middle.g, 1) << c.what;
    EXPECT_NEAR(c.middle.b, middle.b, 1) << c.what;
    // The translucent frame lies over the background, not over black.
    if (c.middle == kRed) {
      const Rgba frame = gl.PixelAtWorld(ToWorld(110), ToWorld(500));
      EXPECT_NEAR(127, frame.g, 2) << c.what;
      EXPECT_NEAR(128, frame.b, 2) << c.what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, OpaqueCoverTest, ::testing::Values("ipad", "iphone5"));

}  // namespace
