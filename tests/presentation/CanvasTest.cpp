#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GLTestHarness.h"
#include "engine/Canvas.h"

namespace {

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};

class CanvasTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_TRUE(gl.Ready()); }
  GLTestHarness gl{GetParam()};
};

void FillRed(float x, float y, float w, float h) {
  SetDrawColor(1, 0, 0, 1);
  FillRect(x, y, w, h);
  ResetDrawColor();
}

// The screens' state after a frame is theirs: white, and the matrix they left.
void ExpectWhiteAndUnmoved() {
  GLfloat color[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, color);
  EXPECT_EQ(1.0f, color[0] * color[1] * color[2] * color[3]);
  GLfloat matrix[16] = {};
  glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
  EXPECT_EQ(0.0f, matrix[12]);
}

TEST_P(CanvasTest, FullCanvasRectangleCoversEveryCorner) {
  gl.DrawCanvasFrame([] { FillRed(0, 0, 20, 26.6667f); });
  EXPECT_EQ((std::array{kRed, kRed, kRed, kRed}), gl.Corners());
}

TEST_P(CanvasTest, RectangleLandsOnItsWorldPixels) {
  // World (5, 5) to (10, 10): a quarter and three eighths of the width, on any device.
  gl.DrawCanvasFrame([] { FillRed(5, 5, 5, 5); });
  const float pixelsPerUnitX = static_cast<float>(gl.Width()) / 20.0f;
  const float pixelsPerUnitY = static_cast<float>(gl.Height()) / 26.6666f;
  const auto pixel = [&](float worldX, float worldY, int dx, int dy) {
    return gl.PixelAt(static_cast<int>(worldX * pixelsPerUnitX) + dx,
                      static_cast<int>(worldY * pixelsPerUnitY) + dy);
  };
  EXPECT_EQ(kRed, pixel(5, 5, 1, 1));
  EXPECT_EQ(kRed, pixel(10, 10, -2, -2));
  EXPECT_EQ(kBlack, pixel(5, 5, -2, 1));
  EXPECT_EQ(kBlack, pixel(5, 5, 1, -2));
  EXPECT_EQ(kBlack, pixel(10, 10, 1, -2));
  EXPECT_EQ(kBlack, pixel(10, 10, -2, 1));
}

TEST_P(CanvasTest, DrawColorTintsAndFades) {
  gl.DrawCanvasFrame([] {
    SetDrawColor(0.5f, 0.5f, 0.5f, 1.0f);
    FillRect(0, 0, 10, 10);
    ResetDrawColor();
    SetDrawColor(1.0f, 0.0f, 0.0f, 0.5f);
    FillRect(10, 0, 10, 10);
    ResetDrawColor();
  });
  const Rgba grey = gl.PixelAtWorld(5, 5);
  EXPECT_NEAR(128, grey.r, 1);
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.r, grey.b);
  const Rgba halfRed = gl.PixelAtWorld(15, 5);
  EXPECT_NEAR(128, halfRed.r, 1);
  EXPECT_EQ(0, halfRed.g);
}

INSTANTIATE_TEST_SUITE_P(Devices, CanvasTest, ::testing::Values("ipad", "iphone", "iphone5"));

class DrawingStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(gl.Ready()); }

  static GLint Get(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
  }
  static void ExpectWhite() {
    GLfloat color[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_EQ(1.0f, color[0]);
    EXPECT_EQ(1.0f, color[1]);
    EXPECT_EQ(1.0f, color[2]);
    EXPECT_EQ(1.0f, color[3]);
  }

  GLTestHarness gl;
};

TEST_F(DrawingStateTest, InitialStateIsSourceAlphaBlendingWithTexturing) {
  EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(GL_SRC_ALPHA, Get(GL_BLEND_SRC));
  EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, Get(GL_BLEND_DST));
  EXPECT_EQ(GL_SMOOTH, Get(GL_SHADE_MODEL));
}

TEST_F(DrawingStateTest, FillRectLeavesTexturingOnEvenWhenItWasOff) {
  glDisable(GL_TEXTURE_2D);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  FillRect(0, 0, 1, 1);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
}

TEST_F(DrawingStateTest, ResetRestoresTheBlendOfTheLastSetDrawColor) {
  glBlendFunc(GL_ONE, GL_ONE);
  SetDrawColor(0.2f, 0.3f, 0.4f, 0.5f);
  EXPECT_EQ(GL_SRC_ALPHA, Get(GL_BLEND_SRC));
  EXPECT_EQ(GL_MODULATE, [] {
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    return mode;
  }());
  ResetDrawColor();
  EXPECT_EQ(GL_ONE, Get(GL_BLEND_SRC));
  EXPECT_EQ(GL_ONE, Get(GL_BLEND_DST));
  ExpectWhite();

  // Two sets in a row save the first one's blend: one reset brings back source alpha.
  SetDrawColor(1, 0, 0, 1);
  SetDrawColor(0, 1, 0, 1);
  ResetDrawColor();
  EXPECT_EQ(GL_SRC_ALPHA, Get(GL_BLEND_SRC));
  EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, Get(GL_BLEND_DST));
  ExpectWhite();
}

// Frames that draw what the frame before them drew are neither drawn nor shown.
class CanvasFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(gl.Ready()); }

  // A 1 x 1 texture of one colour, as the image loader makes one.
  static GLuint SolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::uint8_t texel[4] = {r, g, b, 255};
    const GLuint texture = NewCanvasTexture();
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    return texture;
  }

  static TexturePart WholeOf(GLuint texture) {
    TexturePart part;
    part.texture = texture;
    part.texelsWide = 1;
    part.texelsHigh = 1;
    return part;
  }

  GLTestHarness gl;
};

// Red on the left under a moved matrix, then a rectangle of `right`'s colour on the right.
void LeftAndRight(const Rgba& right) {
  glPushMatrix();
  glTranslatef(1.0f, 0.0f, 0.0f);
  FillRed(0, 0, 5, 5);
  glPopMatrix();
  SetDrawColor(right.r / 255.0f, right.g / 255.0f, right.b / 255.0f, 1);
  FillRect(10, 0, 5, 5);
  ResetDrawColor();
}

TEST_F(CanvasFrameTest, AnEqualFrameKeepsThePictureAndADifferentOneIsDrawnWhole) {
  const Rgba green{0, 255, 0, 255};
  const Rgba blue{0, 0, 255, 255};
  EXPECT_TRUE(gl.DrawCanvasFrame([&] { LeftAndRight(green); }));
  const std::vector<std::uint8_t> first = gl.Screenshot();
  EXPECT_FALSE(gl.DrawCanvasFrame([&] { LeftAndRight(green); }));
  EXPECT_FALSE(gl.DrawCanvasFrame([&] { LeftAndRight(green); }));
  EXPECT_EQ(first, gl.Screenshot());

  // The red rectangle is drawn again, in its colour and under its matrix, before the blue one.
  EXPECT_TRUE(gl.DrawCanvasFrame([&] { LeftAndRight(blue); }));
  EXPECT_EQ(
      "",
      gl.MismatchedProbes(
          {{3.5f, 2.5f, kRed}, {0.5f, 2.5f, kBlack}, {12.5f, 2.5f, blue}, {17.5f, 2.5f, kBlack}}));
  ExpectWhiteAndUnmoved();

  // A frame that draws less clears what is no longer drawn.
  EXPECT_TRUE(gl.DrawCanvasFrame([] { FillRed(1, 0, 5, 5); }));
  EXPECT_EQ("", gl.MismatchedProbes({{3.5f, 2.5f, kRed}, {12.5f, 2.5f, kBlack}}));
}

TEST_F(CanvasFrameTest, ATextureFreedInAnEqualFrameIsDrawnBeforeItGoes) {
  GLuint yellow = SolidTexture(255, 255, 0);
  const GLuint yellowName = yellow;
  const auto drawYellow = [&] { DrawTexturedQuad(WholeOf(yellowName), 0, 0, 5, 5); };
  EXPECT_TRUE(gl.DrawCanvasFrame(drawYellow));
  EXPECT_TRUE(gl.DrawCanvasFrame([&] {
    drawYellow();
    DeleteCanvasTexture(yellow);
  }));
  EXPECT_EQ("", gl.MismatchedProbes({{2.5f, 2.5f, Rgba(255, 255, 0, 255)}}));

  // The name may come back for another picture: the frame that draws it is drawn.
  GLuint cyan = SolidTexture(0, 255, 255);
  EXPECT_TRUE(gl.DrawCanvasFrame([&] { DrawTexturedQuad(WholeOf(cyan), 0, 0, 5, 5); }));
  EXPECT_EQ("", gl.MismatchedProbes({{2.5f, 2.5f, Rgba(0, 255, 255, 255)}}));
  DeleteCanvasTexture(cyan);
}

TEST_F(CanvasFrameTest, AForcedFrameIsDrawnEvenWhenItEqualsTheLast) {
  const auto draw = [] { FillRed(0, 0, 5, 5); };
  EXPECT_TRUE(gl.DrawCanvasFrame(draw));
  EXPECT_FALSE(gl.DrawCanvasFrame(draw));
  ForceWholeCanvasFrame();
  EXPECT_TRUE(gl.DrawCanvasFrame(draw));
  // Drawing outside a frame spoils the picture too.
  FillRect(10, 10, 1, 1);
  EXPECT_TRUE(gl.DrawCanvasFrame(draw));
  EXPECT_EQ("", gl.MismatchedProbes({{10.5f, 10.5f, kBlack}}));
}

// A spoilt picture while no frame runs: the last frame is drawn again as it was, even one that
// was skipped for equalling the frame before it; never with a texture that changed since.
TEST_F(CanvasFrameTest, TheLastFrameIsRepaintedUntilATextureChanges) {
  const Rgba green{0, 255, 0, 255};
  EXPECT_FALSE(RepaintLastCanvasFrame()) << "no frame yet";
  EXPECT_TRUE(gl.DrawCanvasFrame([&] { LeftAndRight(green); }));
  EXPECT_FALSE(gl.DrawCanvasFrame([&] { LeftAndRight(green); }));
  const std::vector<std::uint8_t> shown = gl.Screenshot();
  const auto spoil = [] {
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  spoil();
  ASSERT_TRUE(RepaintLastCanvasFrame());
  EXPECT_EQ(shown, gl.Screenshot());
  ExpectWhiteAndUnmoved();
  // The repaint is no frame: the next equal frame is still skipped.
  EXPECT_FALSE(gl.DrawCanvasFrame([&] { LeftAndRight(green); }));

  BeginCanvasFrame();
  EXPECT_FALSE(RepaintLastCanvasFrame()) << "a frame is open";
  LeftAndRight(green);
  FinishCanvasFrame();

  GLuint yellow = SolidTexture(255, 255, 0);
  spoil();
  EXPECT_FALSE(RepaintLastCanvasFrame()) << "a texture was made since";
  EXPECT_EQ("", gl.MismatchedProbes({{3.5f, 2.5f, Rgba(255, 0, 255, 255)}}));
  EXPECT_TRUE(gl.DrawCanvasFrame([&] {
    LeftAndRight(green);
    DeleteCanvasTexture(yellow);
  }));
  EXPECT_FALSE(RepaintLastCanvasFrame()) << "a texture went during the frame";
}

}  // namespace
