/*
 * Drives the GL view on headless surfaces. A framebuffer is made by the first setFramebuffer after
 * a context is set, and a layout or a different context drops it. Its size is published to
 * g_framebufferWidth and g_framebufferHeight only when it is made. The fixture saves those globals
 * when it is built and restores them in its destructor. Scaled presentation is checked by reading
 * pixels back after a two-colour canvas frame, against letterbox geometry the test computes
 * itself. A last test passes one touch through the view into the global touch manager.
 */
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../presentation/GLTestHarness.h"
#include "engine/CTouchManager.h"
#include "engine/Canvas.h"
#include "platform/HeadlessGLSurface.h"
#include "shell/EAGLView.h"

namespace {

// The view's framebuffer filled with one colour, as a frame of the game would.
void FillFrame(EAGLView& view, float r, float g, float b) {
  view.setFramebuffer();
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

// Reads one pixel of the framebuffer now bound; pack alignment 1 rules out any row padding in the
// read.
Rgba PixelAt(int x, int y) {
  Rgba pixel;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
  return pixel;
}

class EAGLViewTest : public ::testing::Test {
 protected:
  ~EAGLViewTest() override {
    g_framebufferWidth = m_width;
    g_framebufferHeight = m_height;
  }

 private:
  // Read when the fixture is built, so the destructor restores the sizes that held before the
  // test.
  int m_width = g_framebufferWidth;
  int m_height = g_framebufferHeight;
};

TEST_F(EAGLViewTest, TheFramebufferIsMadeLazilyAndPublishedOnlyWhenMade) {
  auto surface = HeadlessGLSurface::Create(640, 960);
  ASSERT_NE(surface, nullptr);
  EAGLView view(640, 960);
  view.setFramebuffer();  // no context yet: nothing
  EXPECT_FALSE(view.hasFramebuffer());
  EXPECT_FALSE(view.presentFramebuffer());

  view.setContext(surface.get());
  EXPECT_FALSE(view.hasFramebuffer());
  // Sentinel values show that setFramebuffer writes the real size, 640 by 960, when it makes the
  // framebuffer.
  g_framebufferWidth = 1;
  g_framebufferHeight = 1;
  view.setFramebuffer();
  EXPECT_TRUE(view.hasFramebuffer());
  EXPECT_EQ(g_framebufferWidth, 640);
  EXPECT_EQ(g_framebufferHeight, 960);

  view.setContext(surface.get());  // the same context keeps the framebuffer
  EXPECT_TRUE(view.hasFramebuffer());

  // A layout drops the framebuffer, but the globals keep their values; neither the layout nor
  // deleteFramebuffer writes them, only the next setFramebuffer does.
  view.layoutSubviews();
  EXPECT_FALSE(view.hasFramebuffer());
  g_framebufferWidth = 2;  // between the layout and the next frame the old values stay
  g_framebufferHeight = 3;
  view.deleteFramebuffer();
  EXPECT_EQ(g_framebufferWidth, 2);
  EXPECT_EQ(g_framebufferHeight, 3);
  view.setFramebuffer();
  EXPECT_EQ(g_framebufferWidth, 640);
  EXPECT_EQ(g_framebufferHeight, 960);
  EXPECT_TRUE(view.presentFramebuffer());
  view.setContext(nullptr);
}

TEST_F(EAGLViewTest, AnotherContextDropsTheFramebuffer) {
  auto first = HeadlessGLSurface::Create(320, 480);
  auto second = HeadlessGLSurface::Create(320, 480);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EAGLView view(320, 480);
  view.setContext(first.get());
  view.setFramebuffer();
  EXPECT_TRUE(view.hasFramebuffer());
  view.setContext(second.get());
  EXPECT_FALSE(view.hasFramebuffer());
  // The view has no framebuffer for the second context, so FillFrame's setFramebuffer must make
  // one before the clear.
  FillFrame(view, 0, 0, 1);
  EXPECT_TRUE(view.presentFramebuffer());
  EXPECT_EQ(PixelAt(10, 10), Rgba(0, 0, 255, 255));
  view.setContext(nullptr);
}

// Another context (none included) leaves the thread with no context current; the same one
// again changes nothing.
TEST_F(EAGLViewTest, AnotherContextLeavesNoneCurrentTheSameKeepsWhatIsCurrent) {
  auto first = HeadlessGLSurface::Create(16, 16);
  auto second = HeadlessGLSurface::Create(16, 16);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EAGLView view(16, 16);
  ASSERT_TRUE(first->MakeCurrent());
  view.setContext(first.get());
  // The view had no context yet, so first counts as another context and is left not current.
  EXPECT_FALSE(first->IsCurrent());
  ASSERT_TRUE(first->MakeCurrent());
  view.setContext(first.get());
  // Setting the context the view already holds leaves it current.
  EXPECT_TRUE(first->IsCurrent());
  ASSERT_TRUE(second->MakeCurrent());
  view.setContext(second.get());
  EXPECT_FALSE(first->IsCurrent());
  EXPECT_FALSE(second->IsCurrent());
  ASSERT_TRUE(second->MakeCurrent());
  view.setContext(nullptr);
  EXPECT_FALSE(second->IsCurrent());
}

struct ScaleCase {
  int surfaceWidth;
  int surfaceHeight;
};

class ScaledPresentTest : public EAGLViewTest, public ::testing::WithParamInterface<ScaleCase> {};

// A window of another size shows the whole frame, as large as fits, centred, with black bars,
// drawn at the window's size; a frame on the device's own size afterwards fills its surface.
TEST_P(ScaledPresentTest, AWindowOfAnotherSizeShowsTheWholeFrameLetterboxed) {
  const ScaleCase& c = GetParam();
  auto surface = HeadlessGLSurface::Create(c.surfaceWidth, c.surfaceHeight);
  ASSERT_NE(surface, nullptr);
  InitGLState();
  EAGLView view(768, 1024);
  view.setContext(surface.get());
  view.setFramebuffer();
  // Every case's surface differs in size from the view's 768 by 1024, and the view is expected not
  // to draw directly.
  EXPECT_FALSE(view.drawsDirectly());
  // Red on the left half of the frame, green on the right.
  BeginCanvasFrame();
  SetDrawColor(1, 0, 0, 1);
  FillRect(0, 0, kWorldWidth / 2, kWorldHeight);
  SetDrawColor(0, 1, 0, 1);
  FillRect(kWorldWidth / 2, 0, kWorldWidth / 2, kWorldHeight);
  ResetDrawColor();
  ASSERT_TRUE(FinishCanvasFrame());
  ASSERT_TRUE(view.presentFramebuffer());

  // Worked case 300 by 300: scale = min(0.3906, 0.2930) = 0.2930, so the shown frame is 225 by 300
  // at left = 37, bottom = 0. Worked case 1000 by 1024: scale 1, so 768 by 1024 at left 116.
  const double scale = std::min(c.surfaceWidth / 768.0, c.surfaceHeight / 1024.0);
  const int shownWidth = static_cast<int>(768 * scale + 0.5);
  const int shownHeight = static_cast<int>(1024 * scale + 0.5);
  const int left = (c.surfaceWidth - shownWidth) / 2;
  const int bottom = (c.surfaceHeight - shownHeight) / 2;
  const int middleY = c.surfaceHeight / 2;
  // Red two pixels inside the left edge and green three inside the right edge show that the frame
  // is neither cropped nor shifted.
  EXPECT_EQ(PixelAt(left + 2, middleY), Rgba(255, 0, 0, 255));
  EXPECT_EQ(PixelAt(left + shownWidth - 3, middleY), Rgba(0, 255, 0, 255));
  EXPECT_EQ(PixelAt(left + shownWidth / 4, bottom + 2), Rgba(255, 0, 0, 255));
  EXPECT_EQ(PixelAt(left + shownWidth / 4, bottom + shownHeight - 3), Rgba(255, 0, 0, 255));
  // Bars are checked only when wider than one pixel; 576 by 768 has the frame's own aspect and no
  // bars.
  if (left > 1) {
    EXPECT_EQ(PixelAt(left - 2, middleY), Rgba(0, 0, 0, 255));
    EXPECT_EQ(PixelAt(c.surfaceWidth - 1, middleY), Rgba(0, 0, 0, 255));
  }
  if (bottom > 1) {
    EXPECT_EQ(PixelAt(c.surfaceWidth / 2, bottom - 2), Rgba(0, 0, 0, 255));
    EXPECT_EQ(PixelAt(c.surfaceWidth / 2, c.surfaceHeight - 1), Rgba(0, 0, 0, 255));
  }
  view.setContext(nullptr);

  // The next surface, of the frame's own size, is drawn whole again.
  auto fitting = HeadlessGLSurface::Create(768, 1024);
  ASSERT_NE(fitting, nullptr);
  // GL state belongs to a context, so it is set up again for the new surface.
  InitGLState();
  view.setContext(fitting.get());
  view.setFramebuffer();
  BeginCanvasFrame();
  SetDrawColor(0, 0, 1, 1);
  FillRect(0, 0, kWorldWidth, kWorldHeight);
  ResetDrawColor();
  ASSERT_TRUE(FinishCanvasFrame());
  // Blue at both far corners shows that the frame fills the surface with no bars.
  EXPECT_EQ(PixelAt(0, 0), Rgba(0, 0, 255, 255));
  EXPECT_EQ(PixelAt(767, 1023), Rgba(0, 0, 255, 255));
  view.setContext(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScaledPresentTest,
                         ::testing::Values(ScaleCase{576, 768},    // scaled down, same aspect
                                           ScaleCase{1000, 1024},  // bars on the sides
                                           ScaleCase{768, 1400},   // bars above and below
                                           ScaleCase{300, 300}));

TEST_F(EAGLViewTest, ATouchThatBeginsAndEndsWithinOneFrameReachesTheManagerInOrder) {
  g_touchManager.Reset();
  EAGLView view(768, 1024);
  PlatformTouch touch;
  touch.identity = 77;
  touch.x = 100;
  touch.y = 200;
  // Each call passes a span of one touch.
  view.touchesBegan({&touch, 1});
  EXPECT_EQ(g_touchManager.GetTouchCount(), 1);
  EXPECT_EQ(g_touchManager.GetTouch(0).phase, kTouchPhaseBegan);
  view.touchesEnded({&touch, 1});
  // The touch ended before the frame closed, yet after EndFrame the manager still holds it, now in
  // the ended phase, so it is not lost.
  g_touchManager.EndFrame();
  EXPECT_EQ(g_touchManager.GetTouch(0).phase, kTouchPhaseEnded);
  EXPECT_EQ(g_touchManager.GetTouch(0).identity, 77u);
  g_touchManager.Reset();
}

}  // namespace
