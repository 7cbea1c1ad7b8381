/*
 * Tests CEButton and CECheck in a WidgetScene on each of three devices: what they draw, when they
 * count as pressed, and when their callbacks fire. Each test sends touches in canvas coordinates,
 * then runs a Frame, which ends the touch frame before calling Update, so a widget sees a touch
 * only after a Frame. Drawn renders one canvas frame and reads back one pixel, so the expected
 * colours tell which image is shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetScene.h"
#include "engine/CEButton.h"
#include "engine/CECheck.h"
#include "engine/CImage.h"
#include "engine/ImageCache.h"

namespace {

// Counts a button's clicks and records a check box's reported states.
struct CallbackLog {
  int clicks = 0;
  std::vector<bool> states;

  // Callbacks take the log as an untyped context pointer, paired with the function in the widget's
  // callback argument.
  static void OnClick(void* log) { ++static_cast<CallbackLog*>(log)->clicks; }
  static void OnToggle(void* log, bool state) {
    static_cast<CallbackLog*>(log)->states.push_back(state);
  }
};

class WidgetTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The scene is built from the device name before SetUp, so each device gets its own framebuffer
  // size.
  WidgetTest() : scene(GetParam()) {}
  void SetUp() override {
    // With no headless GL the test stops here, before any image is loaded.
    ASSERT_TRUE(scene.Ready());
    scene.WriteFilled("normal.png", 100, 60, kRed);
    scene.WriteFilled("pressed.png", 100, 60, kGreen);
    scene.WriteFilled("checked.png", 80, 80, kBlue);
    scene.WriteFilled("unchecked.png", 80, 80, kWhite);
    normal = GetImage("normal.png");
    pressed = GetImage("pressed.png");
    checked = GetImage("checked.png");
    unchecked = GetImage("unchecked.png");
  }

  void Touch(std::uintptr_t finger, float canvasX, float canvasY) {
    scene.Press(finger, scene.CanvasToPixels(canvasX, canvasY));
  }
  void MoveTo(std::uintptr_t finger, float canvasX, float canvasY) {
    scene.Move(finger, scene.CanvasToPixels(canvasX, canvasY));
  }
  // The touch frame must end before Update; the widget steps by 1/60 s each frame.
  void Frame(CEBase& widget) {
    scene.NextFrame();
    widget.Update(1.0f / 60);
  }
  Rgba Drawn(CEBase& widget, float canvasX, float canvasY) {
    scene.gl.DrawCanvasFrame([&] { widget.Draw(); });
    const CVector2 pixels = scene.CanvasToPixels(canvasX, canvasY);
    // CanvasToPixels gives bottom-left framebuffer pixels; they are truncated to a whole pixel for
    // the read.
    return scene.gl.PixelAt(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
  }

  WidgetScene scene;
  CallbackLog log;
  CImage* normal = nullptr;
  CImage* pressed = nullptr;
  CImage* checked = nullptr;
  CImage* unchecked = nullptr;
};

TEST_P(WidgetTest, ButtonClicksOnceWhenPressedAndReleasedInside) {
  CEButton button(normal, pressed, CVector2(300, 400), {&log, &CallbackLog::OnClick});
  EXPECT_EQ(kRed, Drawn(button, 300, 400));
  // A point 10 canvas units from the centre, inside the 100 x 60 image.
  Touch(1, 310, 410);
  Frame(button);
  EXPECT_EQ(0, log.clicks);
  EXPECT_EQ(kGreen, Drawn(button, 300, 400));
  Frame(button);
  EXPECT_EQ(kGreen, Drawn(button, 300, 400)) << "held still";
  scene.Release(1);
  Frame(button);
  // The click comes in the frame after the release, and only once: the following frame adds none.
  EXPECT_EQ(1, log.clicks);
  EXPECT_EQ(kRed, Drawn(button, 300, 400));
  Frame(button);
  EXPECT_EQ(1, log.clicks);
}

TEST_P(WidgetTest, ButtonReleasedOutsideStaysPressedUntilNoTouchRemains) {
  CEButton button(normal, pressed, CVector2(300, 400), {&log, &CallbackLog::OnClick});
  Touch(1, 300, 400);
  Frame(button);
  // The finger leaves the button and is released outside it, so no click follows.
  MoveTo(1, 600, 800);
  Frame(button);
  scene.Release(1);
  Frame(button);
  EXPECT_EQ(0, log.clicks);
  // The button still reads as pressed in the frame of the release and clears one frame later.
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(kGreen, Drawn(button, 300, 400));
  Frame(button);
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(kRed, Drawn(button, 300, 400));
}

TEST_P(WidgetTest, ATapBetweenTwoFramesIsIgnored) {
  CEButton button(normal, pressed, CVector2(300, 400), {&log, &CallbackLog::OnClick});
  CECheck box(false, checked, unchecked, CVector2(300, 400), {&log, &CallbackLog::OnToggle});
  for (CEBase* widget : std::vector<CEBase*>{&button, &box}) {
    // Press and release both arrive before any frame, so no widget ever sees the touch.
    Touch(1, 300, 400);
    scene.Release(1);
    Frame(*widget);
    Frame(*widget);
  }
  EXPECT_EQ(0, log.clicks);
  EXPECT_TRUE(log.states.empty());
}

TEST_P(WidgetTest, TheNewestTouchCapturesTheButton) {
  CEButton button(normal, pressed, CVector2(300, 400), {&log, &CallbackLog::OnClick});
  Touch(1, 600, 800);
  Frame(button);
  EXPECT_FALSE(button.IsPressed());
  // A second finger pressing the button takes it although finger 1 is still down elsewhere.
  Touch(2, 300, 400);
  Frame(button);
  EXPECT_TRUE(button.IsPressed());
  scene.Release(2);
  Frame(button);
  EXPECT_EQ(1, log.clicks);
}

TEST_P(WidgetTest, ADefaultButtonHasA50PixelBoxAndDrawsNothingWhilePressed) {
  CEButton button;
  button.SetNormalImage(normal);
  button.SetPosition(CVector2(300, 400));
  // Offsets of 24 from the position stay inside a 50 x 50 box centred there (half width 25); x 327
  // is 27 away, so it misses.
  Touch(1, 324, 424);
  Frame(button);
  EXPECT_TRUE(button.IsPressed());
  // With no pressed image set, a pressed default button draws nothing and the black clear colour
  // shows.
  EXPECT_EQ(kBlack, Drawn(button, 300, 400));
  scene.Release(1);
  Frame(button);
  EXPECT_EQ(kRed, Drawn(button, 300, 400));
  Touch(2, 327, 400);
  Frame(button);
  EXPECT_FALSE(button.IsPressed()) << "outside the 50 x 50 box";
}

TEST_P(WidgetTest, AButtonSetUpPieceByPieceShowsItsImageBeforeItsFirstUpdate) {
  CEButton button;
  button.SetNormalImage(normal);
  button.SetPressedImage(pressed);
  button.SetPosition(CVector2(300, 400));
  EXPECT_EQ(kRed, Drawn(button, 300, 400));
}

TEST_P(WidgetTest, CheckBoxFlipsOnAClickAndReportsTheNewState) {
  CECheck box(false, checked, unchecked, CVector2(300, 400), {&log, &CallbackLog::OnToggle});
  EXPECT_EQ(kWhite, Drawn(box, 300, 400));
  for (bool expected : {true, false}) {
    Touch(1, 300, 400);
    Frame(box);
    // Without pressed images the box keeps its current picture while held; the state flips only on
    // release.
    EXPECT_EQ(expected ? kWhite : kBlue, Drawn(box, 300, 400)) << "no pressed images";
    scene.Release(1);
    Frame(box);
    EXPECT_EQ(expected, box.IsChecked());
    EXPECT_EQ(expected ? kBlue : kWhite, Drawn(box, 300, 400));
    Frame(box);
  }
  EXPECT_EQ((std::vector<bool>{true, false}), log.states);
}

TEST_P(WidgetTest, CheckBoxShowsItsPressedImageUntilTheTouchMovesOut) {
  CECheck box(true, checked, unchecked, CVector2(300, 400), {&log, &CallbackLog::OnToggle});
  // Pressed images for the checked and unchecked states; this box starts checked, so green shows
  // while the touch is inside.
  box.SetPressedImages(pressed, normal);
  Touch(1, 300, 400);
  Frame(box);
  EXPECT_EQ(kGreen, Drawn(box, 300, 400));
  MoveTo(1, 700, 900);
  Frame(box);
  // Outside the box the plain checked image returns, and back inside the pressed one does again.
  EXPECT_EQ(kBlue, Drawn(box, 300, 400));
  MoveTo(1, 305, 405);
  Frame(box);
  EXPECT_EQ(kGreen, Drawn(box, 300, 400));
  MoveTo(1, 700, 900);
  Frame(box);
  // The release comes outside, so the state stays checked and no callback fires.
  scene.Release(1);
  Frame(box);
  EXPECT_TRUE(box.IsChecked());
  EXPECT_TRUE(log.states.empty());
}

TEST_P(WidgetTest, SetCheckedChangesTheStateWithoutTheCallback) {
  CECheck box(false, checked, unchecked, CVector2(300, 400), {&log, &CallbackLog::OnToggle});
  box.SetChecked(true);
  EXPECT_TRUE(box.IsChecked());
  EXPECT_EQ(kBlue, Drawn(box, 300, 400));
  EXPECT_TRUE(log.states.empty());
}

// A widget is hit where it is drawn, whatever the shape of the framebuffer.
TEST_P(WidgetTest, TouchesHitWhatIsDrawn) {
  CEButton button(normal, pressed, CVector2(384, 512), {&log, &CallbackLog::OnClick});
  scene.gl.DrawCanvasFrame([&] { button.Draw(); });
  const WidgetScene::Box drawn = scene.InkBox();
  ASSERT_FALSE(drawn.Empty());
  const float middleX = static_cast<float>(drawn.left + drawn.right) / 2;
  const float bottom = static_cast<float>(drawn.bottom);
  const float top = static_cast<float>(drawn.top);
  // Framebuffer y values 1.5 pixels inside and outside the bottom and top edges of what was drawn;
  // only the two inside ones must press.
  const struct {
    float y;
    bool inside;
  } touches[] = {
      {bottom + 1.5f, true}, {top - 1.5f, true}, {bottom - 1.5f, false}, {top + 1.5f, false}};
  for (const auto& touch : touches) {
    scene.Press(1, CVector2(middleX, touch.y));
    Frame(button);
    EXPECT_EQ(touch.inside, button.IsPressed()) << "touch at framebuffer y " << touch.y;
    scene.Release(1);
    // Two frames after each release let the click land and the pressed state clear before the next
    // touch.
    Frame(button);
    Frame(button);
  }
  // One click for each of the two inside touches.
  EXPECT_EQ(2, log.clicks);
}

INSTANTIATE_TEST_SUITE_P(Devices, WidgetTest, ::testing::Values("ipad", "iphone", "iphone5"));

// On a 640 x 960 framebuffer the middle of the screen, canvas (384, 512), is framebuffer
// pixel (320, 480): a widget drawn there is hit there, not at canvas y 576.
TEST(WidgetOnPhoneTest, TheScreenCentreHitsAWidgetDrawnAtTheCanvasCentre) {
  WidgetScene scene("iphone");
  ASSERT_TRUE(scene.Ready());
  ASSERT_EQ(640, scene.gl.Width());
  ASSERT_EQ(960, scene.gl.Height());
  scene.WriteFilled("small.png", 20, 20, kRed);
  // Empty callbacks: only the pressed state is checked here.
  CEButton centre(GetImage("small.png"), GetImage("small.png"), CVector2(384, 512), {});
  CEButton lower(GetImage("small.png"), GetImage("small.png"), CVector2(384, 576), {});
  scene.Press(1, CVector2(320, 480));
  scene.NextFrame();
  centre.Update(0);
  lower.Update(0);
  EXPECT_TRUE(centre.IsPressed());
  EXPECT_FALSE(lower.IsPressed());
}

}  // namespace
