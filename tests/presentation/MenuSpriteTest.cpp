/*
 * Drives CMenuSprite on each device the suite is instantiated for, through a WidgetScene that
 * writes sprite images and layouts, feeds touches and draws to a framebuffer the tests read back.
 * A sprite loads its first image and an optional second image from a folder, placed by shifts from
 * the centre of the 768 x 1024 canvas and measured in world units of 20 per 768 canvas pixels.
 * Each test either draws and reads pixels at canvas points, or presses and releases touch 1 and
 * runs Frame. After Frame, g_clickedSprites and the scene's effects list show what that frame
 * clicked and played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetScene.h"
#include "engine/CImage.h"
#include "engine/CMenuSprite.h"
#include "engine/Canvas.h"
#include "engine/ImageCache.h"
#include "engine/Sound.h"
#include "engine/TouchArea.h"

namespace {

// The folder the button tests write their images and layout into, and the id their clicks must
// report.
constexpr const char* kButton = "data/Menu/Test/Button";
constexpr int kButtonId = 19;

// A 200 x 100 button shifted 100 to the left and 200 up: centred on canvas (284, 712).
const WidgetScene::SpriteImage kRedFirst{200, 100, kRed, 100, 200};
// Its pressed look, 100 x 50, centred on canvas (384, 312).
const WidgetScene::SpriteImage kGreenSecond{100, 50, kGreen, 0, -200};

// Parameterised by device name. The scene is built in the constructor so that SetUp can check it,
// and each test starts from a fresh scene.
class MenuSpriteTest : public ::testing::TestWithParam<const char*> {
 protected:
  MenuSpriteTest() : scene(GetParam()) {}
  void SetUp() override { ASSERT_TRUE(scene.Ready()); }

  // Converts canvas coordinates to framebuffer pixels and truncates them, so tests pick points a
  // few canvas pixels inside or outside an edge rather than on it.
  Rgba PixelAtCanvas(float x, float y) const {
    const CVector2 pixels = scene.CanvasToPixels(x, y);
    return scene.gl.PixelAt(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
  }
  // Draws the sprites in list order inside one canvas frame; in these tests, pixels that no sprite
  // covers read black.
  void Draw(const std::vector<const CMenuSprite*>& sprites) {
    scene.gl.DrawCanvasFrame([&] {
      for (const CMenuSprite* sprite : sprites) {
        sprite->Draw();
      }
    });
  }
  // One frame of a screen: the touches' frame, then its sprites' updates in order.
  void Frame(const std::vector<CMenuSprite*>& sprites) {
    // Advances the scene's touches before any Update sees them, then clears the shared click list
    // so it holds only this frame's clicks, in update order.
    scene.NextFrame();
    g_clickedSprites.clear();
    for (CMenuSprite* sprite : sprites) {
      sprite->Update();
    }
  }
  void PressAt(float canvasX, float canvasY) {
    // Every test uses touch 1, which scene.Release(1) later lifts.
    scene.Press(1, scene.CanvasToPixels(canvasX, canvasY));
  }
  void MoveTo(float canvasX, float canvasY) {
    scene.Move(1, scene.CanvasToPixels(canvasX, canvasY));
  }

  WidgetScene scene;
};

TEST_P(MenuSpriteTest, LaysOutTheImagesByTheirShiftsFromTheCanvasCentre) {
  scene.WriteSpriteFolder(kButton, kRedFirst, &kGreenSecond);
  CMenuSprite sprite(kButton, kButtonId);

  // The first image's left edge is at canvas 284 - 100 = 184 and its bottom at 712 - 50 = 662. In
  // world units these are 184 * 20 / 768 = 4.7916665 and 662 * 20 / 768 = 17.239584, so y grows
  // upwards and the rectangle's y is its bottom edge.
  EXPECT_FLOAT_EQ(4.7916665f, sprite.GetFirstRect().x);
  EXPECT_FLOAT_EQ(17.239584f, sprite.GetFirstRect().y);
  EXPECT_FLOAT_EQ(200 * 20.0f / 768, sprite.GetFirstRect().w);
  EXPECT_FLOAT_EQ(100 * 20.0f / 768, sprite.GetFirstRect().h);
  EXPECT_FALSE(sprite.IsSingle());

  Draw({&sprite});
  // Points a few canvas pixels inside each edge of the 184..384 by 662..762 rectangle are red;
  // points beyond it on each side are black.
  EXPECT_EQ(kRed, PixelAtCanvas(284, 712));
  EXPECT_EQ(kRed, PixelAtCanvas(186, 664));
  EXPECT_EQ(kRed, PixelAtCanvas(381, 760));
  EXPECT_EQ(kBlack, PixelAtCanvas(180, 712));
  EXPECT_EQ(kBlack, PixelAtCanvas(388, 712));
  EXPECT_EQ(kBlack, PixelAtCanvas(284, 657));
  EXPECT_EQ(kBlack, PixelAtCanvas(284, 767));
}

TEST_P(MenuSpriteTest, AFullCanvasPictureCoversTheScreen) {
  scene.WriteSpriteFolder("data/Menu/Back", {768, 1024, kBlue, 0, 0});
  CMenuSprite background("data/Menu/Back", CMenuSprite::kNoId);
  // A 768 x 1024 picture with no shift starts at the world origin and spans 20 units across, so it
  // fills the screen on every device.
  EXPECT_FLOAT_EQ(0, background.GetFirstRect().x);
  EXPECT_FLOAT_EQ(0, background.GetFirstRect().y);
  EXPECT_FLOAT_EQ(20, background.GetFirstRect().w);
  EXPECT_FLOAT_EQ(1024 * 20.0f / 768, background.GetFirstRect().h);
  Draw({&background});
  EXPECT_EQ(kBlue, scene.gl.PixelAt(0, 0));
  EXPECT_EQ(kBlue, scene.gl.PixelAt(scene.gl.Width() - 1, scene.gl.Height() - 1));
}

TEST_P(MenuSpriteTest, HalvesOddSizesByIntegerDivision) {
  scene.WriteSpriteFolder(kButton, {101, 51, kRed, 0, 0});
  CMenuSprite sprite(kButton, kButtonId);
  // Half of 101 is 50 and half of 51 is 25, so the rectangle starts at canvas (334, 487).
  EXPECT_FLOAT_EQ((384.0f - 50) * 20 / 768, sprite.GetFirstRect().x);
  EXPECT_FLOAT_EQ((512.0f - 25) * 20 / 768, sprite.GetFirstRect().y);
}

TEST_P(MenuSpriteTest, WithoutALayoutTheImageIsCentredOnTheCanvas) {
  // Only the image is written, with no shiftCenter.xml layout. The sprite names the missing layout
  // on stdout and places its single image at the canvas centre.
  scene.WriteFilled(std::string(kButton) + "/_1.png", 100, 100, kRed);
  ::testing::internal::CaptureStdout();
  CMenuSprite sprite(kButton, kButtonId);
  EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStdout().find("shiftCenter.xml"));
  EXPECT_TRUE(sprite.IsSingle());
  Draw({&sprite});
  EXPECT_EQ(kRed, PixelAtCanvas(384, 512));
}

TEST_P(MenuSpriteTest, PressAndReleaseInsideClicksOnceWithTheClickSound) {
  scene.WriteSpriteFolder(kButton, kRedFirst, &kGreenSecond);
  CMenuSprite sprite(kButton, kButtonId);

  // The sprite becomes pressed during this frame's Update, but the click waits for the release.
  PressAt(284, 712);
  Frame({&sprite});
  EXPECT_TRUE(sprite.IsPressed());
  EXPECT_TRUE(g_clickedSprites.empty());
  Draw({&sprite});
  EXPECT_EQ(kGreen, PixelAtCanvas(384, 312)) << "the second look at its own place";
  EXPECT_EQ(kBlack, PixelAtCanvas(284, 712));

  scene.Release(1);
  // The release inside the rectangle clicks during this frame: the id goes to g_clickedSprites and
  // kSoundClick plays once.
  Frame({&sprite});
  EXPECT_EQ(std::vector<int32_t>{kButtonId}, g_clickedSprites);
  EXPECT_EQ(std::vector<int>{kSoundClick}, scene.effects);
  EXPECT_FALSE(sprite.IsPressed());

  Frame({&sprite});
  EXPECT_TRUE(g_clickedSprites.empty()) << "the release is seen by one frame only";
  EXPECT_EQ(1u, scene.effects.size());
}

TEST_P(MenuSpriteTest, ReleaseOutsideDoesNotClickAndShowsTheFirstLookAgain) {
  scene.WriteSpriteFolder(kButton, kRedFirst, &kGreenSecond);
  CMenuSprite sprite(kButton, kButtonId);
  PressAt(284, 712);
  Frame({&sprite});
  // Moving the held touch out of the rectangle unpresses the sprite, so the later release neither
  // clicks nor plays a sound.
  MoveTo(600, 100);
  Frame({&sprite});
  EXPECT_FALSE(sprite.IsPressed());
  Draw({&sprite});
  EXPECT_EQ(kRed, PixelAtCanvas(284, 712));
  scene.Release(1);
  Frame({&sprite});
  EXPECT_TRUE(g_clickedSprites.empty());
  EXPECT_TRUE(scene.effects.empty());
}

TEST_P(MenuSpriteTest, ReleaseInsideClicksWhereverTheTouchBegan) {
  scene.WriteSpriteFolder(kButton, kRedFirst);
  CMenuSprite sprite(kButton, kButtonId);
  // Starting outside at (600, 100) does not press. Sliding into the rectangle presses, and the
  // release inside then clicks.
  PressAt(600, 100);
  Frame({&sprite});
  EXPECT_FALSE(sprite.IsPressed());
  MoveTo(284, 712);
  Frame({&sprite});
  EXPECT_TRUE(sprite.IsPressed());
  scene.Release(1);
  Frame({&sprite});
  EXPECT_EQ(std::vector<int32_t>{kButtonId}, g_clickedSprites);
}

TEST_P(MenuSpriteTest, OverlappingButtonsBothClickInUpdateOrder) {
  scene.WriteSpriteFolder(kButton, kRedFirst);
  CMenuSprite lower(kButton, 7);
  CMenuSprite upper(kButton, 3);
  PressAt(284, 712);
  // Both sprites share one rectangle. Each reports its own click in the order Frame updates them,
  // and each plays the click sound.
  Frame({&lower, &upper});
  scene.Release(1);
  Frame({&lower, &upper});
  EXPECT_EQ((std::vector<int32_t>{7, 3}), g_clickedSprites);
  EXPECT_EQ((std::vector<int>{kSoundClick, kSoundClick}), scene.effects);
}

TEST_P(MenuSpriteTest, APictureWithoutIdentifierNeverReacts) {
  scene.WriteSpriteFolder(kButton, kRedFirst, &kGreenSecond);
  CMenuSprite picture(kButton, CMenuSprite::kNoId);
  const CVector2 centre = scene.CanvasToPixels(284, 712);
  // HitTest already fails at the centre, so a sprite built with kNoId never gets a press or a
  // click.
  EXPECT_FALSE(picture.HitTest(centre.x, centre.y));
  PressAt(284, 712);
  Frame({&picture});
  EXPECT_FALSE(picture.IsPressed());
  scene.Release(1);
  Frame({&picture});
  EXPECT_TRUE(g_clickedSprites.empty());
}

TEST_P(MenuSpriteTest, OneImageServesBothLooks) {
  scene.WriteSpriteFolder(kButton, kRedFirst);
  CMenuSprite sprite(kButton, kButtonId);
  EXPECT_TRUE(sprite.IsSingle());
  // With one image the pressed look is that same image, so pressing changes nothing on screen.
  EXPECT_EQ(sprite.GetFirstImage(), sprite.GetSecondImage());
  PressAt(284, 712);
  Frame({&sprite});
  ASSERT_TRUE(sprite.IsPressed());
  Draw({&sprite});
  EXPECT_EQ(kRed, PixelAtCanvas(284, 712));
}

TEST_P(MenuSpriteTest, SelectModeShowsTheSecondImageWhileTheFlagIsOff) {
  scene.WriteSpriteFolder(kButton, kRedFirst, &kGreenSecond);
  bool selected = true;
  CMenuSprite sprite(kButton, kButtonId);
  // The sprite keeps the flag's address and reads it on each draw, so changing the local
  // afterwards changes the look; the flag must stay alive while the sprite draws.
  sprite.SelectWhen(&selected);
  Draw({&sprite});
  EXPECT_EQ(kRed, PixelAtCanvas(284, 712));
  EXPECT_EQ(kBlack, PixelAtCanvas(384, 312));

  selected = false;
  Draw({&sprite});
  EXPECT_EQ(kBlack, PixelAtCanvas(284, 712));
  EXPECT_EQ(kGreen, PixelAtCanvas(384, 312));

  // Touches are tested against the second image's place whatever the look.
  PressAt(384, 312);
  Frame({&sprite});
  scene.Release(1);
  Frame({&sprite});
  EXPECT_EQ(std::vector<int32_t>{kButtonId}, g_clickedSprites);

  // SelectUnless inverts the flag: selected is false here, so the first image shows.
  CMenuSprite negated(kButton, kButtonId);
  negated.SelectUnless(&selected);
  Draw({&negated});
  EXPECT_EQ(kRed, PixelAtCanvas(284, 712));
}

TEST_P(MenuSpriteTest, ADisabledSpriteIsInvisibleAndIgnoresTouches) {
  scene.WriteSpriteFolder(kButton, kRedFirst);
  bool enabled = false;
  CMenuSprite whenEnabled(kButton, 1);
  // Both forms leave their sprite disabled, because enabled is false and, for EnableUnless,
  // disabled is true.
  whenEnabled.EnableWhen(&enabled);
  bool disabled = true;
  CMenuSprite unlessDisabled(kButton, 2);
  unlessDisabled.EnableUnless(&disabled);
  for (CMenuSprite* sprite : {&whenEnabled, &unlessDisabled}) {
    Draw({sprite});
    EXPECT_EQ(kBlack, PixelAtCanvas(284, 712));
  }
  PressAt(284, 712);
  Frame({&whenEnabled, &unlessDisabled});
  scene.Release(1);
  Frame({&whenEnabled, &unlessDisabled});
  EXPECT_TRUE(g_clickedSprites.empty());
  EXPECT_TRUE(scene.effects.empty());

  // Flipping the watched flag re-enables whenEnabled with no further call on it.
  enabled = true;
  disabled = false;
  Draw({&whenEnabled});
  EXPECT_EQ(kRed, PixelAtCanvas(284, 712));
}

TEST_P(MenuSpriteTest, HeldSpritesAreQueuedWhileTheTouchIsDownInside) {
  scene.WriteSpriteFolder(kButton, kRedFirst);
  CMenuSprite sprite(kButton, kButtonId);
  PressAt(284, 712);
  // UpdateHeld reports the id on every frame the touch stays inside, not only the first, so the
  // list is cleared each frame as Frame does for clicks.
  for (int frame = 0; frame < 2; ++frame) {
    scene.NextFrame();
    g_heldSprites.clear();
    sprite.UpdateHeld();
    EXPECT_EQ(std::vector<int32_t>{kButtonId}, g_heldSprites);
  }
  MoveTo(600, 100);
  scene.NextFrame();
  g_heldSprites.clear();
  sprite.UpdateHeld();
  EXPECT_TRUE(g_heldSprites.empty());
}

TEST_P(MenuSpriteTest, TheOffsetMovesDrawingAndHitArea) {
  scene.WriteSpriteFolder(kButton, kRedFirst);
  CMenuSprite sprite(kButton, kButtonId);
  // The offset is in world units: -200 and -400 canvas pixels move the centre from (284, 712) to
  // (84, 312), and the hit area moves with it.
  sprite.SetOffset(CVector2(ToWorld(-200), ToWorld(-400)));
  Draw({&sprite});
  EXPECT_EQ(kRed, PixelAtCanvas(84, 312));
  EXPECT_EQ(kBlack, PixelAtCanvas(284, 712));
  PressAt(84, 312);
  Frame({&sprite});
  EXPECT_TRUE(sprite.IsPressed());
}

// The piece buttons of the promotion choice are placed in code from a shared image.
TEST_P(MenuSpriteTest, PlacedInCodeWithASelectedRectangle) {
  scene.WriteFilled("data/Figurs/q.png", 80, 80, kBlue);
  CMenuSprite sprite;
  sprite.SetImage(GetImage("data/Figurs/q.png"));
  // The 80 x 80 image's corner goes to canvas (100, 200), so the image covers up to (180, 280).
  // The selected rectangle, 10 pixels larger on every side, starts at (90, 190).
  sprite.SetPositionPx(100, 200);
  sprite.SetSelectedRect(90, 190, 100, 100);
  sprite.SetId(4);
  Draw({&sprite});
  EXPECT_EQ(kBlue, PixelAtCanvas(101, 201));
  EXPECT_EQ(kBlue, PixelAtCanvas(178, 278));
  EXPECT_EQ(kBlack, PixelAtCanvas(95, 195));

  // Pressing inside switches the drawing to the selected rectangle, which covers (92, 192), a
  // point left blank before.
  PressAt(140, 240);
  Frame({&sprite});
  Draw({&sprite});
  EXPECT_EQ(kBlue, PixelAtCanvas(92, 192)) << "pressed: drawn in the selected rectangle";
  scene.Release(1);
  Frame({&sprite});
  EXPECT_EQ(std::vector<int32_t>{4}, g_clickedSprites);
}

TEST_P(MenuSpriteTest, ReleasedImagesReloadWhenDrawnAgain) {
  scene.WriteSpriteFolder(kButton, kRedFirst, &kGreenSecond);
  CMenuSprite sprite(kButton, kButtonId);
  ASSERT_TRUE(sprite.GetFirstImage()->IsLoaded());
  // Both images are unloaded; the next Draw must load them again before the red shows.
  sprite.ReleaseImages();
  EXPECT_FALSE(sprite.GetFirstImage()->IsLoaded());
  EXPECT_FALSE(sprite.GetSecondImage()->IsLoaded());
  Draw({&sprite});
  EXPECT_EQ(kRed, PixelAtCanvas(284, 712));
}

TEST_P(MenuSpriteTest, RefreshLanguageSwitchesToTheCurrentLanguagesImagesAndPlaces) {
  scene.WriteFilled(std::string(kButton) + "/ru_1.png", 100, 100, kBlue);
  scene.WriteFilled(std::string(kButton) + "/en_1.png", 100, 100, kRed);
  // The ru image is shifted 200 left of centre, to x 184, and the en image 200 right, to x 584.
  scene.WriteResource(std::string(kButton) + "/shiftCenter.xml",
                      "<imageSize><image name=\"ru_1.png\" shiftX=\"200\" shiftY=\"0\"/>"
                      "<image name=\"en_1.png\" shiftX=\"-200\" shiftY=\"0\"/></imageSize>");
  CMenuSprite sprite;
  sprite.LoadFromFolder(kButton, "ru");
  Draw({&sprite});
  EXPECT_EQ(kBlue, PixelAtCanvas(184, 512));
  // Reloads from the same folder for the scene's current language, which here picks the en image
  // and its shift.
  sprite.RefreshLanguage();
  Draw({&sprite});
  EXPECT_EQ(kBlack, PixelAtCanvas(184, 512));
  EXPECT_EQ(kRed, PixelAtCanvas(584, 512));
}

// The y bounds are inclusive too: the rows where the button's bottom (canvas y 662) and top
// (762) edges lie hit, a tenth of a pixel beyond either misses.
TEST_P(MenuSpriteTest, HitTestIncludesTheTopAndBottomEdges) {
  scene.WriteSpriteFolder(kButton, kRedFirst);
  CMenuSprite sprite(kButton, kButtonId);
  // Converted to touch pixels, the hit rectangle's bottom and top match canvas y 662 and 762
  // within 0.01 on every device.
  const SpriteRect& rect = sprite.GetHitRect();
  const float bottom = WorldToTouchPixels(rect.x, rect.y).y;
  const float top = WorldToTouchPixels(rect.x, rect.y + rect.h).y;
  EXPECT_NEAR(bottom, scene.CanvasToPixels(0, 662).y, 0.01f);
  EXPECT_NEAR(top, scene.CanvasToPixels(0, 762).y, 0.01f);
  const float x = scene.CanvasToPixels(284, 0).x;
  EXPECT_TRUE(sprite.HitTest(x, bottom));
  EXPECT_TRUE(sprite.HitTest(x, top));
  EXPECT_FALSE(sprite.HitTest(x, bottom - 0.1f));
  EXPECT_FALSE(sprite.HitTest(x, top + 0.1f));
}

// Every TEST_P above runs once per device name, each time with a scene of that device's screen.
INSTANTIATE_TEST_SUITE_P(Devices, MenuSpriteTest, ::testing::Values("ipad", "iphone", "iphone5"));

// Bounds are inclusive: on the tablet a 200 pixels wide button whose left edge is at canvas
// x 192 (5 world units exactly) is hit from pixel 192 to pixel 392.
TEST(MenuSpriteHitTest, IncludesTheEdges) {
  WidgetScene scene("ipad");
  ASSERT_TRUE(scene.Ready());
  // A shift of 92 puts the centre at canvas x 292, so the 200 x 100 button spans x 192 to 392 and
  // y 462 to 562; y 455 and 570 fall outside it.
  scene.WriteSpriteFolder(kButton, {200, 100, kRed, 92, 0});
  CMenuSprite sprite(kButton, kButtonId);
  EXPECT_TRUE(sprite.HitTest(192, 512));
  EXPECT_TRUE(sprite.HitTest(392, 512));
  EXPECT_FALSE(sprite.HitTest(191.9f, 512));
  EXPECT_FALSE(sprite.HitTest(392.1f, 512));
  EXPECT_FALSE(sprite.HitTest(300, 455));
  EXPECT_FALSE(sprite.HitTest(300, 570));
}

}  // namespace
