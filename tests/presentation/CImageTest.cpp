/*
 * Tests CImage loading and drawing against a GL test harness. Each test writes PNG pictures into a
 * temporary resource folder, loads them through GetImage, draws them inside a canvas frame, and
 * probes pixels at world coordinates. The tests cover prefetching, picture orientation, centring,
 * tinting, transparent borders, power-of-two texture padding, filter choice, cache identity, the
 * fatal exit on missing pictures, and the texture memory budget. The budget is checked under the
 * default "ipad" profile and under a small-screen profile with half the budget.
 */
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GLTestHarness.h"
#include "TestPictures.h"
#include "engine/CImage.h"
#include "engine/Canvas.h"
#include "engine/ImageCache.h"
#include "engine/Texture.h"
#include "platform/Folders.h"
#include "platform/TemporaryFolder.h"

namespace {

// A phone whose framebuffer is 320 x 480 pixels: the small screen with half the budget.
const DeviceProfile kOldPhone{"oldphone", "iPhone", false, 320, 480, 1, "4.2", false};

// Pictures written by the test into a resource folder of its own.
class ImageTest : public ::testing::Test {
 protected:
  // Points the resource folder at the temporary folder, so bare names given to GetImage resolve
  // there. The destructor clears it again.
  explicit ImageTest(const DeviceProfile* device = FindDeviceProfile("ipad")) : gl(device) {
    SetResourceFolder(resources.Path());
  }
  ~ImageTest() override { SetResourceFolder(""); }

  // Fails before any GL call if the harness could not make a context.
  void SetUp() override { ASSERT_TRUE(gl.Ready()); }

  void WritePicture(const std::string& name, int width, int height, const PicturePainter& paint) {
    ASSERT_TRUE(WritePaintedPng(resources.File(name), width, height, paint));
  }
  void WriteFilled(const std::string& name, int width, int height, Rgba colour) {
    ASSERT_TRUE(WriteFilledPng(resources.File(name), width, height, colour));
  }

  // Copies texels as they are, alpha included, instead of blending them.
  static void DrawWithoutBlending(const std::function<void()>& draw) {
    // GL_ONE, GL_ZERO writes source texels over the framebuffer unchanged, so alpha can be probed
    // directly. Afterwards the usual source-alpha blend is set again for later draws.
    glBlendFunc(GL_ONE, GL_ZERO);
    draw();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }

  TemporaryFolder resources;
  GLTestHarness gl;
};

// A picture decoded ahead is taken once, by the image that loads its texture from it, and is
// the picture's own decode; a picture whose texture is loaded is not decoded again.
TEST_F(ImageTest, APictureDecodedAheadMakesItsTextureOnce) {
  WriteFilled("ahead.png", 96, 96, kGreen);
  WritePicture("halves.png", 40, 20, [](int x, int) { return x < 20 ? kRed : Rgba{0, 0, 0, 0}; });
  // The missing name is still recorded as prefetched; taking it yields a picture whose found flag
  // is false.
  PrefetchImages({"ahead.png", "halves.png", "missing.png"});
  for (const char* name : {"ahead.png", "halves.png", "missing.png"}) {
    EXPECT_TRUE(IsImagePrefetched(name)) << name;
  }
  const std::optional<DecodedPicture> halves = TakePrefetchedPicture("halves.png");
  const DecodedPicture direct = DecodePicture(resources.File("halves.png"));
  ASSERT_TRUE(halves.has_value());
  EXPECT_TRUE(halves->found);
  EXPECT_EQ(std::tie(halves->width, halves->height, halves->textureWidth, halves->textureHeight),
            std::tie(direct.width, direct.height, direct.textureWidth, direct.textureHeight));
  EXPECT_TRUE(halves->texels == direct.texels);
  EXPECT_EQ(halves->coverage.drawn, direct.coverage.drawn);
  // Taking a prefetched picture removes it, so a second take of the same name gets nothing.
  EXPECT_FALSE(TakePrefetchedPicture("halves.png").has_value()) << "taken once";
  const std::optional<DecodedPicture> missing = TakePrefetchedPicture("missing.png");
  ASSERT_TRUE(missing.has_value());
  EXPECT_FALSE(missing->found);

  CImage* const image = GetImage("ahead.png");
  EXPECT_FALSE(IsImagePrefetched("ahead.png")) << "taken by the image";
  gl.DrawCanvasFrame([&] { image->DrawAt(5, 5); });
  // At 2.5 world units per 96 canvas pixels, the picture drawn at (5, 5) is centred at (6.25,
  // 6.25).
  EXPECT_EQ("", gl.MismatchedProbes({{6.25f, 6.25f, kGreen}}));
  // Once its texture exists, the image is not queued again for decoding.
  PrefetchImages({"ahead.png"});
  EXPECT_FALSE(IsImagePrefetched("ahead.png")) << "its texture is loaded";
}

// Runs each TEST_P below once per device name given to INSTANTIATE_TEST_SUITE_P.
class ImageOnDeviceTest : public ImageTest, public ::testing::WithParamInterface<const char*> {
 protected:
  ImageOnDeviceTest() : ImageTest(FindDeviceProfile(GetParam())) {}
};

TEST_P(ImageOnDeviceTest, TexturedQuadLandsOnItsPixelsTopRowUp) {
  // 96 x 96 canvas pixels, red above blue, drawn at world (5, 5): 2.5 units square.
  WritePicture("halves.png", 96, 96, [](int, int y) { return y < 48 ? kRed : kBlue; });
  CImage* image = GetImage("halves.png");
  gl.DrawCanvasFrame([&] { image->DrawAt(5, 5); });

  // World y grows upward, so the picture's top rows (red) land near y 7.2 and the bottom rows
  // (blue) near 5.3. Probes 0.2 beyond each edge of the 5 to 7.5 square must stay black.
  EXPECT_EQ("", gl.MismatchedProbes({{6.25f, 5.3f, kBlue},
                                     {6.25f, 7.2f, kRed},
                                     {4.8f, 6.0f, kBlack},
                                     {7.7f, 6.0f, kBlack},
                                     {6.25f, 4.8f, kBlack},
                                     {6.25f, 7.7f, kBlack}}));
}

TEST_P(ImageOnDeviceTest, CentredDrawsSitAroundTheirPoint) {
  WriteFilled("square.png", 96, 96, kGreen);
  CImage* image = GetImage("square.png");
  gl.DrawCanvasFrame([&] {
    // 2.5 units square around (5, 5) spans 3.75 to 6.25 on both axes; the probes sit just inside
    // and just outside that span.
    image->DrawCentered(5, 5);
    // The probes expect it to fill the 4 x 2 rectangle around (15, 15): x from 13 to 17, y from 14
    // to 16.
    image->DrawCenteredInRect(15, 15, 4, 2);
  });
  EXPECT_EQ("", gl.MismatchedProbes({{3.9f, 3.9f, kGreen},
                                     {6.1f, 6.1f, kGreen},
                                     {3.6f, 5.0f, kBlack},
                                     {6.4f, 5.0f, kBlack},
                                     {13.2f, 15.0f, kGreen},
                                     {16.8f, 15.0f, kGreen},
                                     {15.0f, 16.2f, kBlack},
                                     {12.8f, 15.0f, kBlack}}));
}

TEST_P(ImageOnDeviceTest, CanvasSizedPictureCoversTheScreen) {
  // 768 x 1024 pixels is the canvas size, so all four screen corners must be green on every device
  // profile.
  WriteFilled("fon.png", 768, 1024, kGreen);
  CImage* image = GetImage("fon.png");
  gl.DrawCanvasFrame([&] { image->DrawAt(0, 0); });
  EXPECT_EQ((std::array{kGreen, kGreen, kGreen, kGreen}), gl.Corners());
}

TEST_P(ImageOnDeviceTest, DrawColorTintsAndFadesPictures) {
  WriteFilled("white.png", 64, 64, Rgba{255, 255, 255, 255});
  CImage* image = GetImage("white.png");
  gl.DrawCanvasFrame([&] {
    // White tinted red at half alpha over the black background gives a red of about 128.
    // ResetDrawColor then lets the second square draw pure white.
    SetDrawColor(1.0f, 0.0f, 0.0f, 0.5f);
    image->DrawInRect(0, 0, 10, 10);
    ResetDrawColor();
    image->DrawInRect(10, 0, 10, 10);
  });
  const Rgba faded = gl.PixelAtWorld(5, 5);
  EXPECT_NEAR(128, faded.r, 1);
  EXPECT_EQ(0, faded.g);
  EXPECT_EQ(0, faded.b);
  EXPECT_EQ(Rgba(255, 255, 255, 255), gl.PixelAtWorld(15, 5));
}

// 64 x 64, transparent but for a block in the middle: red top-left, green top-right, blue
// below; its drawn box leaves most of the transparent border out.
Rgba BlockInBorder(int x, int y) {
  // The block spans columns 16 to 47 and rows 8 to 55. The border is white with zero alpha, so
  // colour under transparency must not leak into the probes.
  if (x < 16 || x >= 48 || y < 8 || y >= 56) {
    return Rgba{255, 255, 255, 0};
  }
  return y >= 32 ? kBlue : x < 32 ? kRed : kGreen;
}

TEST_P(ImageOnDeviceTest, PictureWithTransparentBorderDrawsItsBlockWhereItWas) {
  WritePicture("block.png", 64, 64, BlockInBorder);
  CImage* image = GetImage("block.png");
  // The drawn box reaches one pixel past the block on each side: 15 to 49 across and 7 to 57 down.
  EXPECT_EQ((PictureBox{15, 7, 49, 57}), image->GetCoverage().drawn);
  struct Draw {
    const char* what;
    float x, y, w, h;
    PictureArea area;
  };
  // World size of 64 canvas pixels, the picture's natural size.
  const float size = ToWorld(64);
  const Draw draws[] = {
      {"natural size", 2, 3, size, size, {0, 0, 64, 64}},
      {"stretched", 8, 3, 2 * size, 3 * size, {0, 0, 64, 64}},
      {"top half", 14, 3, size, size / 2, {0, 0, 64, 32}},
  };
  for (const Draw& draw : draws) {
    gl.DrawCanvasFrame([&] { image->DrawAreaInRect(draw.x, draw.y, draw.w, draw.h, draw.area); });
    // The world point of a picture pixel's centre, rows counted from the top.
    const auto at = [&](float column, float row) {
      const float across = draw.area.right - draw.area.left;
      const float down = draw.area.bottom - draw.area.top;
      return std::pair{draw.x + draw.w * (column + 0.5f - draw.area.left) / across,
                       draw.y + draw.h * (draw.area.bottom - row - 0.5f) / down};
    };
    for (const auto& [column, row, colour] :
         {std::tuple{20, 12, kRed}, std::tuple{44, 28, kGreen}, std::tuple{30, 50, kBlue},
          std::tuple{6, 30, kBlack}, std::tuple{58, 30, kBlack}, std::tuple{30, 2, kBlack},
          std::tuple{30, 61, kBlack}}) {
      // Rows at or below the area's bottom are not drawn. In the top-half case that skips the blue
      // probe at row 50 and the border probe at row 61.
      if (row >= draw.area.bottom) {
        continue;
      }
      const auto [x, y] = at(static_cast<float>(column), static_cast<float>(row));
      EXPECT_EQ(colour, gl.PixelAtWorld(x, y)) << draw.what << " pixel " << column << ", " << row;
    }
  }
}

// The picture's coverage says opaque, yet a draw colour with half alpha must still blend it over
// the red below it.
TEST_P(ImageOnDeviceTest, FadedOpaquePictureStillShowsWhatLiesBelow) {
  WriteFilled("opaque.png", 64, 64, kWhite);
  CImage* image = GetImage("opaque.png");
  ASSERT_TRUE(image->GetCoverage().opaque);
  gl.DrawCanvasFrame([&] {
    SetDrawColor(1, 0, 0, 1);
    FillRect(0, 0, 20, 10);
    SetDrawColor(1, 1, 1, 0.5f);
    image->DrawAt(2, 2);
    ResetDrawColor();
  });
  const Rgba halfway = gl.PixelAtWorld(2.8f, 2.8f);
  EXPECT_EQ(255, halfway.r);
  EXPECT_NEAR(128, halfway.g, 1);
  // Half white over red gives 255 red with about 128 green and blue; (2.8, 2.8) lies inside both
  // the picture and the red rectangle.
  EXPECT_NEAR(128, halfway.b, 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, ImageOnDeviceTest, ::testing::Values("ipad", "iphone"));

// UMax is the used share of the padded texture: 100 / 128 = 0.78125.
TEST_F(ImageTest, TexelsKeepColourAndAlphaWithTransparentPadding) {
  // 100 x 2: its texture is 128 x 2. The top-left quarter is a translucent colour.
  const Rgba translucent{10, 20, 30, 40};
  const Rgba opaque{200, 100, 50, 255};
  WritePicture("strip.png", 100, 2, [&](int x, int) { return x < 50 ? translucent : opaque; });
  CImage* image = GetImage("strip.png");
  EXPECT_EQ(100, image->GetWidth());
  EXPECT_EQ(2, image->GetHeight());
  EXPECT_DOUBLE_EQ(100.0 / 128.0, image->GetUMax());
  EXPECT_DOUBLE_EQ(1.0, image->GetVMax());

  // The whole texture over the whole screen: columns 100 to 127 must be transparent black.
  TexturePart wholeTexture;
  wholeTexture.texture = image->GetTexture();
  gl.DrawCanvasFrame([&] {
    // Twenty world units across 128 texels puts about 6.4 texels in each unit. At x = 3.0 the
    // texel is about 19 (translucent), at 12.0 about 77 (opaque), and from 15.6 onward the texels
    // are padding columns 100 to 127.
    DrawWithoutBlending([&] { DrawTexturedQuad(wholeTexture, 0, 0, 20, kWorldHeight); });
  });
  EXPECT_EQ(translucent, gl.PixelAtWorld(3.0f, 20.0f));
  EXPECT_EQ(opaque, gl.PixelAtWorld(12.0f, 20.0f));
  EXPECT_EQ(Rgba(0, 0, 0, 0), gl.PixelAtWorld(17.0f, 20.0f));
  EXPECT_EQ(Rgba(0, 0, 0, 0), gl.PixelAtWorld(19.9f, 5.0f));
}

// Nearest filtering only where it draws what linear filtering would: the picture at its
// own size from a whole pixel.
TEST_F(ImageTest, FilterFollowsHowThePictureLands) {
  WriteFilled("piece.png", 85, 85, kRed);
  CImage* image = GetImage("piece.png");
  struct Case {
    const char* what;
    std::function<void()> draw;
    GLint filter;
  };
  const Case cases[] = {
      {"own size, whole canvas pixels near the top",
       [&] { image->DrawAt(ToWorld(31), ToWorld(930)); }, GL_NEAREST},
      {"own size, between pixels", [&] { image->DrawAt(ToWorld(116.6f), ToWorld(179)); },
       GL_LINEAR},
      {"stretched", [&] { image->DrawInRect(0, 0, ToWorld(100), ToWorld(85)); }, GL_LINEAR},
      {"own size, squeezed by the model-view",
       [&] {
         glPushMatrix();
         glScalef(1, 0.9f, 1);
         image->DrawAt(ToWorld(31), ToWorld(179));
         glPopMatrix();
       },
       GL_LINEAR},
  };
  for (const Case& c : cases) {
    gl.DrawCanvasFrame(c.draw);
    GLint minFilter = 0;
    GLint magFilter = 0;
    // Reads whatever texture is bound to GL_TEXTURE_2D after the frame; the test takes it to be
    // the image's own texture.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(c.filter, minFilter) << c.what;
    EXPECT_EQ(c.filter, magFilter) << c.what;
  }
}

TEST_F(ImageTest, SizesFollowThePowerOfTwoTexture) {
  WriteFilled("piece.png", 85, 85, kRed);
  WriteFilled("board.png", 768, 1024, kRed);
  CImage* piece = GetImage("piece.png");
  CImage* board = GetImage("board.png");
  // 85 pads to 128, so 85 / 128 = 0.6640625. 128 * 128 texels at 4 bytes each is 65536 bytes, or
  // 0.0625 MiB.
  EXPECT_DOUBLE_EQ(0.6640625, piece->GetUMax());
  EXPECT_DOUBLE_EQ(0.6640625, piece->GetVMax());
  EXPECT_FLOAT_EQ(0.0625f, piece->GetSizeMiB());
  // 768 x 1024 pads to 1024 x 1024: UMax is 0.75 and the texture takes 4 MiB. TotalSize is
  // expected to be the sum of the two textures.
  EXPECT_DOUBLE_EQ(0.75, board->GetUMax());
  EXPECT_DOUBLE_EQ(1.0, board->GetVMax());
  EXPECT_FLOAT_EQ(4.0f, board->GetSizeMiB());
  EXPECT_FLOAT_EQ(4.0625f, CImage::TotalSize());
}

TEST(TextureSide, IsThePowerOfTwoAtOrAboveTheSide) {
  // Zero maps to zero, exact powers stay as they are, and one past a power doubles it (8193 to
  // 16384).
  const std::pair<std::size_t, std::size_t> cases[] = {
      {0, 0}, {1, 1}, {2, 2}, {3, 4}, {85, 128}, {768, 1024}, {1024, 1024}, {8193, 16384}};
  for (const auto& [side, textureSide] : cases) {
    EXPECT_EQ(textureSide, TextureSide(side)) << side;
  }
}

TEST_F(ImageTest, CacheDecodesOnceAndKeepsTheSameImage) {
  WriteFilled("once.png", 8, 8, kRed);
  CImage* first = GetImage("once.png");
  ASSERT_TRUE(first->IsLoaded());
  const unsigned texture = first->GetTexture();
  // Gone from the disk: a second request must not go back to the file.
  std::filesystem::remove(resources.File("once.png"));
  // Same pointer and same texture name: the cache answers from memory, not from the file that was
  // removed.
  EXPECT_EQ(first, GetImage("once.png"));
  EXPECT_EQ(texture, first->GetTexture());
}

// An empty picture (a ".tga" name, or a name without extension and no file) counts as
// missing: its texture would have no size.
TEST_F(ImageTest, MissingPictureEndsTheProgramNamingTheFile) {
  // The threadsafe death-test style runs the statement in a fresh process rather than a fork of
  // the current one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* name : {"missing.png", "missing", "missing.tga"}) {
    EXPECT_EXIT(
        {
          dup2(STDERR_FILENO, STDOUT_FILENO);  // the message goes to standard output
          GetImage(name);
        },
        ::testing::ExitedWithCode(255), "Error load file: /.*/" + std::string(name) + "\n")
        << name;
  }
}

class SmallScreenImageTest : public ImageTest {
 protected:
  SmallScreenImageTest() : ImageTest(&kOldPhone) {}
};

// Seven 4 MiB textures make 28 MiB against a 25 MiB budget. The two oldest are expected to be
// unloaded, leaving five, or 20 MiB.
TEST_F(SmallScreenImageTest, OldestTexturesGoFirstUnderHalfTheBudget) {
  // Each picture makes a 1024 x 1024 texture of 4 MiB; the budget here is 25 MiB.
  std::vector<CImage*> images;
  for (int i = 0; i < 7; ++i) {
    const std::string name = "big" + std::to_string(i) + ".png";
    WriteFilled(name, 600, 1000, kRed);
    images.push_back(GetImage(name));
  }
  EXPECT_FLOAT_EQ(25.0f, images[0]->GetBudget());
  EXPECT_FALSE(images[0]->IsLoaded());
  EXPECT_FALSE(images[1]->IsLoaded());
  for (int i = 2; i < 7; ++i) {
    EXPECT_TRUE(images[i]->IsLoaded()) << i;
  }
  EXPECT_FLOAT_EQ(20.0f, CImage::TotalSize());

  // Asked for again, the evicted image is the same, still unloaded; drawing reloads it.
  EXPECT_EQ(images[0], GetImage("big0.png"));
  EXPECT_FALSE(images[0]->IsLoaded());
  EXPECT_EQ(0u, images[0]->GetTexture());
  gl.DrawCanvasFrame([&] { images[0]->DrawAt(0, 0); });
  EXPECT_TRUE(images[0]->IsLoaded());
  EXPECT_EQ(kRed, gl.PixelAtWorld(1, 1));
  // Reloading big0 adds its 4 MiB to the 20 MiB, with nothing else evicted this time.
  EXPECT_FLOAT_EQ(24.0f, CImage::TotalSize());
}

TEST_F(SmallScreenImageTest, RefusedTextureIsNotDrawn) {
  // 2048 x 4096 texels: 32 MiB, more than a small screen's budget allows.
  WriteFilled("huge.png", 1025, 2049, kRed);
  CImage* image = GetImage("huge.png");
  EXPECT_FALSE(image->IsLoaded());
  EXPECT_EQ(0u, image->GetTexture());
  gl.DrawCanvasFrame([&] { image->DrawInRect(0, 0, 20, kWorldHeight); });
  // With no texture, the draw leaves the cleared background, so the probe must be black.
  EXPECT_EQ(kBlack, gl.PixelAtWorld(10, 10));
}

TEST_F(ImageTest, LargeTextureIsKeptUnderTheFullBudget) {
  WriteFilled("huge.png", 1025, 2049, kRed);
  CImage* image = GetImage("huge.png");
  // The default "ipad" profile has a 50 MiB budget, twice the small screen's, so the same 32 MiB
  // texture is kept.
  EXPECT_FLOAT_EQ(50.0f, image->GetBudget());
  EXPECT_TRUE(image->IsLoaded());
  EXPECT_FLOAT_EQ(32.0f, image->GetSizeMiB());
}

}  // namespace
