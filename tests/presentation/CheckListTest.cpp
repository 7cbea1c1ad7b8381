/*
 * Drives a check-list panel inside a widget scene. The panel opens and closes at a fixed speed and
 * reveals its background from the top edge down. Its children move with that edge and take touches
 * only once the panel is fully open. The fixture writes the pictures the panel and its widgets
 * load, and Click presses and releases at a canvas point with one panel update on each side of the
 * release. ProbeWidget and PanelLog record how children are driven and what the open callback
 * reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WidgetScene.h"
#include "engine/CEButton.h"
#include "engine/CECheck.h"
#include "engine/CECheckList.h"
#include "engine/CImage.h"
#include "engine/ImageCache.h"

namespace {

// One frame at 60 frames a second, so the panel moves 1000 / 60 ≈ 16.67 pixels per update.
constexpr float kFrame = 1.0f / 60;

// A child that records how it is driven.
class ProbeWidget : public CEBase {
 public:
  explicit ProbeWidget(int* destroyed = nullptr) : m_destroyed(destroyed) {}
  // Counts its own destruction into the caller's counter, if one was given, so ownership can be
  // checked.
  ~ProbeWidget() override {
    if (m_destroyed != nullptr) {
      ++*m_destroyed;
    }
  }
  void Update(float) override { ++updates; }
  void Draw() override { ++draws; }

  int updates = 0;
  int draws = 0;

 private:
  int* m_destroyed;
};

struct PanelLog {
  std::vector<int> states;
  // A plain function for the callback: the log arrives as the untyped pointer it was registered
  // with.
  static void OnPanel(void* log, int open) { static_cast<PanelLog*>(log)->states.push_back(open); }
};

class CheckListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scene.Ready());
    // The panel picture: its top 100 rows red, the rest green.
    scene.WritePicture("panel.png", 200, 300,
                       [](int, int yFromTop) { return yFromTop < 100 ? kRed : kGreen; });
    scene.WriteFilled("header.png", 60, 40, kBlue);
    scene.WriteFilled("child.png", 40, 40, kWhite);
  }

  std::unique_ptr<CECheck> Header(bool checked, CVector2 position) {
    return std::make_unique<CECheck>(checked, GetImage("header.png"), GetImage("header.png"),
                                     position);
  }
  void Open(CECheckList& panel) {
    panel.SetOpen(1);
    // The frame bound ends the loop even if the panel never reaches its open height.
    for (int frame = 0; frame < 100 && panel.GetHeight() < panel.GetOpenHeight(); ++frame) {
      panel.Update(kFrame);
    }
  }
  void Click(CECheckList& panel, CVector2 canvas) {
    scene.Press(1, scene.CanvasToPixels(canvas.x, canvas.y));
    scene.NextFrame();
    panel.Update(0);
    scene.Release(1);
    scene.NextFrame();
    panel.Update(0);
    scene.NextFrame();
  }

  WidgetScene scene;
};

TEST_F(CheckListTest, OpensAndClosesAtAThousandPixelsPerSecond) {
  CECheckList panel(CVector2(384, 100));
  panel.SetBackground(GetImage("panel.png"), 300);
  panel.SetOpen(1);
  for (int frame = 1; frame <= 17; ++frame) {
    panel.Update(kFrame);
    EXPECT_NEAR(1000.0f * kFrame * static_cast<float>(frame), panel.GetHeight(), 0.01f);
  }
  // After 17 updates the height is about 283.3, still below 300; the eighteenth would give 300 and
  // is held there.
  EXPECT_LT(panel.GetHeight(), 300);
  panel.Update(kFrame);
  EXPECT_EQ(300, panel.GetHeight()) << "clamped at the eighteenth update";
  panel.Update(kFrame);
  EXPECT_EQ(300, panel.GetHeight());

  panel.SetOpen(0);
  panel.Update(0.1f);
  // Closing moves at the same speed: 300 − 0.1 × 1000 = 200, then 200 − 250 is held at 0.
  EXPECT_NEAR(200, panel.GetHeight(), 0.01f);
  panel.Update(0.25f);
  EXPECT_EQ(0, panel.GetHeight());
}

TEST_F(CheckListTest, TheBackgroundIsRevealedFromItsTopEdgeDown) {
  CECheckList panel(CVector2(384, 100));
  panel.SetBackground(GetImage("panel.png"), 0);
  EXPECT_EQ(300, panel.GetOpenHeight()) << "the image's own height";
  panel.SetOpen(1);
  panel.Update(0.1f);  // 100 pixels open
  scene.gl.DrawCanvasFrame([&] { panel.Draw(); });
  // At 100 open, the panel spans 100 to 200 above its base line and shows the picture's top 100
  // rows, which are red. 290 lies inside the 200-wide picture centred on 384, while 205 and 95 lie
  // outside it.
  EXPECT_EQ(kRed, scene.gl.PixelAt(384, 150));
  EXPECT_EQ(kRed, scene.gl.PixelAt(290, 195));
  EXPECT_EQ(kBlack, scene.gl.PixelAt(384, 205));
  EXPECT_EQ(kBlack, scene.gl.PixelAt(384, 95));

  Open(panel);
  scene.gl.DrawCanvasFrame([&] { panel.Draw(); });
  EXPECT_EQ(kGreen, scene.gl.PixelAt(384, 150));
  EXPECT_EQ(kGreen, scene.gl.PixelAt(384, 290));
  // Fully open, the panel spans 100 to 400, so its red top rows lie between 300 and 400 with green
  // below; x 280 lies left of the picture.
  EXPECT_EQ(kRed, scene.gl.PixelAt(384, 350));
  EXPECT_EQ(kBlack, scene.gl.PixelAt(384, 405));
  EXPECT_EQ(kBlack, scene.gl.PixelAt(280, 150));
}

TEST_F(CheckListTest, ChildrenRideTheTopEdgeAndAreDrawnOnlyAboveTheBaseLine) {
  CECheckList panel(CVector2(99, 83));
  auto probe = std::make_unique<ProbeWidget>();
  ProbeWidget* child = probe.get();
  panel.AddChild(std::move(probe), CVector2(99, 205));
  panel.SetBackground(GetImage("panel.png"), 250);

  Open(panel);
  EXPECT_FLOAT_EQ(99, child->GetPosition().x);
  EXPECT_FLOAT_EQ(205, child->GetPosition().y);

  panel.SetOpen(0);
  panel.Update(0.125f);  // 125 pixels open
  // Closed by 125 of its 250 pixels, the top edge and the child move down by 125, from 205 to 80.
  EXPECT_FLOAT_EQ(80, child->GetPosition().y);
  child->draws = 0;
  panel.Draw();
  EXPECT_EQ(0, child->draws) << "80 is not above the base line 83";

  panel.SetOpen(1);
  panel.Update(0.003f);
  // Three pixels open at 1000 per second lift the child to 83, level with the base line, so it is
  // still not drawn. One more pixel brings it to 84, and then it is drawn.
  EXPECT_FLOAT_EQ(83, child->GetPosition().y);
  panel.Draw();
  EXPECT_EQ(0, child->draws);
  panel.Update(0.001f);
  panel.Draw();
  EXPECT_EQ(1, child->draws);
}

TEST_F(CheckListTest, ChildrenTakeTouchesOnlyWhileThePanelIsFullyOpen) {
  CECheckList panel(CVector2(384, 100));
  auto button = std::make_unique<CEButton>(GetImage("child.png"), GetImage("child.png"),
                                           CVector2(384, 300), WidgetCallback<>{});
  CEButton* child = button.get();
  panel.AddChild(std::move(button), CVector2(384, 300));
  panel.SetBackground(GetImage("panel.png"), 300);
  auto probe = std::make_unique<ProbeWidget>();
  ProbeWidget* counter = probe.get();
  panel.AddChild(std::move(probe), CVector2(100, 350));

  panel.SetOpen(1);
  for (int frame = 0; frame < 17; ++frame) {
    panel.Update(kFrame);
  }
  // After 17 updates the panel is at about 283 of 300 and still moving, so its children are not
  // updated.
  EXPECT_EQ(0, counter->updates) << "moving";
  scene.Press(1, scene.CanvasToPixels(child->GetPosition().x, child->GetPosition().y));
  scene.NextFrame();
  panel.Update(0);
  EXPECT_FALSE(child->IsPressed()) << "not updated while the panel moves";
  EXPECT_EQ(0, counter->updates);

  panel.Update(kFrame);
  // The eighteenth update reaches the open height and updates the children in the same call.
  EXPECT_EQ(1, counter->updates);
}

TEST_F(CheckListTest, TheHeaderOpensAndClosesThePanelAndTheCallbackIsTold) {
  PanelLog log;
  CECheckList panel(CVector2(384, 100));
  panel.SetBackground(GetImage("panel.png"), 300);
  panel.SetCallback({&log, &PanelLog::OnPanel});
  panel.SetHeader(Header(false, CVector2(384, 100)));
  EXPECT_FALSE(panel.IsOpen());

  Click(panel, CVector2(384, 100));
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_TRUE(panel.GetHeader()->IsChecked());
  panel.Update(0.1f);
  EXPECT_NEAR(100, panel.GetHeight(), 0.01f);

  Click(panel, CVector2(384, 100));
  // Closing starts from the 100 pixels already reached, so 0.05 s later 50 are open.
  EXPECT_FALSE(panel.IsOpen()) << "closed from the reached height";
  panel.Update(0.05f);
  EXPECT_NEAR(50, panel.GetHeight(), 0.01f);
  EXPECT_EQ((std::vector<int>{1, 0}), log.states);

  // Opening from code also checks the header and tells the callback.
  panel.SetOpen(1);
  EXPECT_TRUE(panel.GetHeader()->IsChecked());
  EXPECT_EQ((std::vector<int>{1, 0, 1}), log.states);
}

TEST_F(CheckListTest, ACheckedHeaderOpensThePanelUntilANewBackgroundClosesIt) {
  CECheckList panel(CVector2(384, 100));
  panel.SetBackground(GetImage("panel.png"), 300);
  panel.SetHeader(Header(true, CVector2(384, 100)));
  EXPECT_TRUE(panel.IsOpen());
  panel.Update(0.1f);
  EXPECT_NEAR(100, panel.GetHeight(), 0.01f);

  // A new background closes the panel at once, drops the height to 0 and unchecks the header.
  panel.SetBackground(GetImage("panel.png"), 200);
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_EQ(0, panel.GetHeight());
  EXPECT_FALSE(panel.GetHeader()->IsChecked());
}

TEST_F(CheckListTest, APanelWithoutHeightStaysClosed) {
  CECheckList panel(CVector2(384, 100));
  auto probe = std::make_unique<ProbeWidget>();
  ProbeWidget* child = probe.get();
  panel.AddChild(std::move(probe), CVector2(384, 100));
  // A negative open height gives 0, so the panel never opens, never updates its children and draws
  // nothing.
  panel.SetBackground(GetImage("panel.png"), -5);
  EXPECT_EQ(0, panel.GetOpenHeight());
  panel.SetOpen(1);
  for (int frame = 0; frame < 3; ++frame) {
    panel.Update(kFrame);
  }
  EXPECT_EQ(0, panel.GetHeight());
  EXPECT_EQ(0, child->updates);
  scene.gl.DrawCanvasFrame([&] { panel.Draw(); });
  EXPECT_TRUE(scene.InkBox().Empty());
}

TEST_F(CheckListTest, OwnsItsHeaderAndChildren) {
  int destroyed = 0;
  {
    CECheckList panel(CVector2(384, 100));
    panel.AddChild(std::make_unique<ProbeWidget>(&destroyed), CVector2(0, 0));
    panel.AddChild(std::make_unique<ProbeWidget>(&destroyed), CVector2(0, 0));
    panel.SetHeader(Header(false, CVector2(384, 100)));
    panel.SetHeader(Header(false, CVector2(384, 100)));
  }
  // Only the two ProbeWidget children count; the headers are CECheck widgets and are not counted.
  EXPECT_EQ(2, destroyed);
}

}  // namespace
