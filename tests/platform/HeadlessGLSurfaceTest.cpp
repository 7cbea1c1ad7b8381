/*
 * Checks that a headless GL surface draws into a framebuffer of its pixel size and that read-back
 * pixels come out top row first, then checks WritePng. Each surface test draws a lower half red
 * and an upper half green, so a flipped read shows at once. The WritePng tests write into a
 * TemporaryFolder, read the file back with libpng's simplified API, and check file modes and names
 * that are not regular files. ScopedUmask fixes the mask so a new file's mode is known.
 */
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "FileModes.h"
#include "platform/DeviceFacts.h"
#include "platform/HeadlessGLSurface.h"
#include "platform/PngWriter.h"
#include "platform/Screenshot.h"
#include "platform/TemporaryFolder.h"

namespace {

struct Size {
  int width;
  int height;
};

class HeadlessGLSurfaceTest : public ::testing::TestWithParam<Size> {};

// The lower half red, the upper half green: shows whether rows come out top first.
void DrawLowerHalfRed(int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  // GL counts rows from the bottom, so the scissor from y 0 covers the lower rows. height / 2
  // rounds down, so for a height of 5 the lower 2 rows turn red and the upper 3 stay green.
  glScissor(0, 0, width, height / 2);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

TEST_P(HeadlessGLSurfaceTest, DrawsIntoAFramebufferOfThePixelSizeAndReadsRowsTopFirst) {
  const Size size = GetParam();
  auto surface = HeadlessGLSurface::Create(size.width, size.height);
  ASSERT_NE(nullptr, surface);
  EXPECT_EQ(size.width, surface->PixelWidth());
  EXPECT_EQ(size.height, surface->PixelHeight());
  EXPECT_EQ(size.width, g_framebufferWidth);
  EXPECT_EQ(size.height, g_framebufferHeight);
  surface->BindFramebuffer();
  DrawLowerHalfRed(size.width, size.height);
  surface->Present();

  const auto pixels = ReadFramebufferPixels(size.width, size.height);
  ASSERT_EQ(static_cast<size_t>(size.width) * size.height * 4, pixels.size());
  const auto pixelAt = [&](int x, int yFromTop) {
    // Rows are read top first, 4 bytes per pixel. In the 3x5 case, the pixel at x 2, row 4 from
    // the top, starts at (4 * 3 + 2) * 4 = 56.
    const size_t offset = (static_cast<size_t>(yFromTop) * size.width + x) * 4;
    return std::to_string(pixels[offset]) + "," + std::to_string(pixels[offset + 1]) + "," +
           std::to_string(pixels[offset + 2]) + "," + std::to_string(pixels[offset + 3]);
  };
  EXPECT_EQ("0,255,0,255", pixelAt(0, 0));
  // For a height of 5 this is 5 - 2 = 3, so rows 3 and 4 from the top are red and row 2 is the
  // last green one.
  const int firstRedRowFromTop = size.height - size.height / 2;
  EXPECT_EQ("0,255,0,255", pixelAt(size.width - 1, firstRedRowFromTop - 1));
  EXPECT_EQ("255,0,0,255", pixelAt(size.width - 1, firstRedRowFromTop));
  EXPECT_EQ("255,0,0,255", pixelAt(0, size.height - 1));
}

INSTANTIATE_TEST_SUITE_P(DeviceSizes, HeadlessGLSurfaceTest,
                         ::testing::Values(Size{768, 1024}, Size{640, 960}, Size{640, 1136},
                                           Size{3, 5}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST(HeadlessGLSurface, SecondSurfaceAfterTheFirstIsGone) {
  for (int i = 0; i < 2; ++i) {
    // The surface is destroyed at the end of each pass, so the second Create shows a new surface
    // can be made once the first is gone.
    auto surface = HeadlessGLSurface::Create(16, 16);
    ASSERT_NE(nullptr, surface);
  }
}

TEST(WritePng, WritesRgbaRowsTopFirst) {
  TemporaryFolder folder;
  const std::string path = folder.Path() + "/shot.png";
  // Three by two pixels with alphas of 255, 128 and 0, so the test sees that colour under partial
  // or no alpha comes back unchanged.
  const std::vector<std::uint8_t> rgba = {1,  2,  3,  255, 4,  5,  6,  128, 7,  8,  9,  0,
                                          10, 11, 12, 255, 13, 14, 15, 255, 16, 17, 18, 255};
  ASSERT_TRUE(WritePng(path, 3, 2, rgba));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> read(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr));
  EXPECT_EQ(3u, image.width);
  EXPECT_EQ(2u, image.height);
  EXPECT_EQ(rgba, read);
}

TEST(WritePng, RefusesAMismatchedBufferAndAMissingFolder) {
  TemporaryFolder folder;
  // 16 bytes fit 2x2 but not 3x2, so the first call fails on size alone and the second only on the
  // missing folder.
  const std::vector<std::uint8_t> rgba(4 * 4, 0);
  EXPECT_FALSE(WritePng(folder.Path() + "/wrong.png", 3, 2, rgba));
  EXPECT_FALSE(WritePng(folder.Path() + "/missing/shot.png", 2, 2, rgba));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// A picture is for everyone, unlike the player's saves: a new one is made as any new file
// is, and one written over keeps its mode.
TEST(WritePng, WritesANewPictureAsAnyNewFileAndKeepsTheModeOfOneWrittenOver) {
  TemporaryFolder folder;
  const std::vector<std::uint8_t> rgba(2 * 2 * 4, 7);
  // 0640 is 0666 with the bits of 027 cleared: the mode a file created for reading and writing
  // gets under this mask.
  const ScopedUmask mask(027);
  ASSERT_TRUE(WritePng(folder.File("new.png"), 2, 2, rgba));
  EXPECT_EQ(PermissionsOf(folder.File("new.png").c_str()), 0640);

  const std::string old = folder.Write("old.png", "old");
  // Under the mask a new file would get 0640, so finding 0644 after the write shows the old mode
  // was kept.
  ASSERT_EQ(chmod(old.c_str(), 0644), 0);
  ASSERT_TRUE(WritePng(old, 2, 2, rgba));
  EXPECT_EQ(PermissionsOf(old.c_str()), 0644);
  EXPECT_NE(folder.Read("old.png"), "old");
}

// Only a regular file is written over. Whatever else stands under the name stays as it is:
// a link keeps pointing where it did and its target keeps its bytes, a link to nothing
// creates nothing, a pipe and a folder stay.
TEST(WritePng, WritesOverRegularFilesOnly) {
  namespace fs = std::filesystem;
  TemporaryFolder folder;
  const std::vector<std::uint8_t> rgba(2 * 2 * 4, 7);
  folder.Write("old.png", "old");
  ASSERT_TRUE(WritePng(folder.File("old.png"), 2, 2, rgba));
  EXPECT_NE(folder.Read("old.png"), "old");

  folder.Write("target.txt", "kept");
  fs::create_symlink(folder.File("target.txt"), folder.File("link.png"));
  fs::create_symlink(folder.File("nowhere"), folder.File("dangling.png"));
  ASSERT_EQ(mkfifo(folder.File("pipe.png").c_str(), 0600), 0);
  fs::create_directory(folder.File("folder.png"));
  for (const char* name : {"link.png", "dangling.png", "pipe.png", "folder.png"}) {
    EXPECT_FALSE(WritePng(folder.File(name), 2, 2, rgba)) << name;
  }
  EXPECT_EQ(fs::read_symlink(folder.File("link.png")), folder.File("target.txt"));
  EXPECT_EQ(folder.Read("target.txt"), "kept");
  EXPECT_EQ(fs::read_symlink(folder.File("dangling.png")), folder.File("nowhere"));
  EXPECT_FALSE(fs::exists(folder.File("nowhere")));
  EXPECT_TRUE(fs::is_fifo(folder.File("pipe.png")));
  EXPECT_TRUE(fs::is_directory(folder.File("folder.png")));
  // The six are old.png, target.txt, link.png, dangling.png, pipe.png and folder.png; a seventh
  // would be a leftover.
  const auto entries = std::distance(fs::directory_iterator(folder.Path()), {});
  EXPECT_EQ(entries, 6) << "no temporary file is left";
}

}  // namespace
