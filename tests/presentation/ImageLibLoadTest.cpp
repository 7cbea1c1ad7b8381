/*
 * Tests how image names split into base, extension and mask name, and how LoadImage and
 * GetImageSize find a picture and its mask on disk. Pictures are written as small PNG, JPEG and
 * GIF files in a temporary folder. Masks are PNGs whose blue channel becomes the picture's alpha.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ImageLibFixtures.h"
#include "ImageLibGifFixtures.h"
#include "engine/ImageLib.h"
#include "engine/ImageName.h"
#include "platform/TemporaryFolder.h"

namespace {

using ImageLib::GetImageSize;
using ImageLib::LoadImage;

TEST(ImageNameTest, SplitsBaseExtensionAndMaskName) {
  const struct {
    const char* name;
    const char* base;
    const char* extension;
    const char* mask;
  } cases[] = {
      {"data/Figurs/pw.png", "data/Figurs/pw", ".png", "data/Figurs/_pw.png"},
      {"pic", "pic", "", "_pic"},
      {"pic.PNG", "pic", ".PNG", "_pic.PNG"},
      {"x.tar.gz", "x.tar", ".gz", "_x.tar.gz"},
      {"maps.old/pic", "maps.old/pic", "", "maps.old/_pic"},
      {"dir\\pic.jpg", "dir\\pic", ".jpg", "dir\\_pic.jpg"},
      // With both separators, the earlier one counts.
      {"a\\b/pic.png", "a\\b/pic", ".png", "a\\_b/pic.png"},
      {"a.b\\c/pic", "a.b\\c/pic", "", "a.b\\_c/pic"},
  };
  for (const auto& c : cases) {
    const ImageLib::ImageName split = ImageLib::SplitImageName(c.name);
    EXPECT_EQ(split.base, c.base) << c.name;
    EXPECT_EQ(split.extension, c.extension) << c.name;
    EXPECT_EQ(ImageLib::PrefixedMaskName(c.name), c.mask) << c.name;
  }
}

TEST(ImageNameTest, ComparesExtensionsRegardlessOfCase) {
  EXPECT_TRUE(ImageLib::SameExtension(".png", ".PNG"));
  EXPECT_TRUE(ImageLib::SameExtension(".Jpg", ".jPG"));
  EXPECT_FALSE(ImageLib::SameExtension(".jpg", ".jpeg"));
  EXPECT_FALSE(ImageLib::SameExtension(".png", ".pn"));
  EXPECT_FALSE(ImageLib::SameExtension(".png", ""));
}

// Two pixels with different alpha, so any alpha a mask gives is visible on both.
constexpr uint32_t kOpaqueBlue = 0xFF102030;
constexpr uint32_t kHalfRed = 0x80405060;

class LoadImageTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return m_folder.File(name); }

  // A 2 x 1 PNG (or w x 1) of the given 0xAARRGGBB pixels.
  void WritePicture(const std::string& name, const std::vector<uint32_t>& pixels) {
    PngFixture fixture;
    fixture.width = static_cast<int>(pixels.size());
    fixture.height = 1;
    for (uint32_t pixel : pixels) {
      // The fixture's samples are red, green, blue, alpha per pixel, taken from the 0xAARRGGBB
      // value.
      fixture.samples.insert(fixture.samples.end(),
                             {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                              static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 24)});
    }
    // Names such as "masks/m.png" need their folder made first.
    std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
    ASSERT_TRUE(WritePng(Path(name), fixture));
  }

  void WritePicture(const std::string& name) { WritePicture(name, {kOpaqueBlue, kHalfRed}); }

  // A mask whose blue channel is the alpha it gives; its other channels must not matter.
  void WriteMask(const std::string& name, uint8_t first, uint8_t second) {
    // The mask's two pixels differ in alpha and in their red and green bytes, so only blue can be
    // what the picture gets.
    WritePicture(name, {0xFFABCD00u | first, 0x00123400u | second});
  }

  void WriteJpegPicture(const std::string& name, int width, int height) {
    JpegFixture fixture;
    fixture.width = width;
    fixture.height = height;
    // A flat grey of three samples per pixel.
    fixture.samples.assign(static_cast<size_t>(width * height * 3), 90);
    ASSERT_TRUE(WriteJpeg(Path(name), fixture));
  }

  void WriteGifPicture(const std::string& name) {
    // A 3 x 1 GIF with a two-colour table, giving width 3 when loaded.
    WriteFileBytes(Path(name), GifFileBuilder()
                                   .Header(3, 1, {{1, 2, 3}, {4, 5, 6}})
                                   .Image(3, 1, {}, false, 2, GifLzwEncode({1, 0, 1}, 2))
                                   .Bytes());
  }

  // useMask 1 applies a mask. An empty vector stands for no picture at all.
  std::vector<uint32_t> Pixels(const std::string& name, int useMask = 1,
                               const std::string& maskName = "") {
    const auto picture = LoadImage(Path(name), useMask, maskName);
    return picture ? picture->pixels : std::vector<uint32_t>{};
  }

  TemporaryFolder m_folder;
};

TEST_F(LoadImageTest, MaskOfTheSameSizeGivesTheAlpha) {
  WritePicture("pic.png");
  WriteMask("_pic.png", 0x11, 0xEE);
  // The mask's blue replaces the picture's alpha; with useMask 0 the mask is ignored.
  EXPECT_EQ(Pixels("pic.png"), (std::vector<uint32_t>{0x11102030, 0xEE405060}));
  EXPECT_EQ(Pixels("pic.png", 0), (std::vector<uint32_t>{kOpaqueBlue, kHalfRed}));
}

TEST_F(LoadImageTest, MaskOfAnotherSizeIsIgnored) {
  WritePicture("pic.png");
  // A one-pixel mask against a two-pixel picture.
  WritePicture("_pic.png", {0x00000000});
  EXPECT_EQ(Pixels("pic.png"), (std::vector<uint32_t>{kOpaqueBlue, kHalfRed}));
}

TEST_F(LoadImageTest, MaskWithoutItsPictureGivesWhiteThroughTheMask) {
  WriteMask("_pic.png", 0x11, 0xEE);
  // With no picture, the mask's size and alpha are kept over white.
  EXPECT_EQ(Pixels("pic.png"), (std::vector<uint32_t>{0x11FFFFFF, 0xEEFFFFFF}));
}

TEST_F(LoadImageTest, NamedMaskIsLoadedWithoutItsExtension) {
  WritePicture("pic.png");
  WriteMask("_pic.png", 0x11, 0x11);
  WriteMask("masks/m.png", 0x22, 0x33);
  // The given mask's ".xyz" is dropped and "masks/m.png" is found; the picture's own "_pic.png" is
  // not used.
  EXPECT_EQ(Pixels("pic.png", 1, Path("masks/m.xyz")),
            (std::vector<uint32_t>{0x22102030, 0x33405060}));
}

// A mask name without extension is always found, as an empty picture at worst: the mask
// "_pic" of the name "pic" is such, and being of another size it leaves the picture as it
// is; nor is "pic_" ever tried. Without its picture, "pic" stays the empty picture.
TEST_F(LoadImageTest, NameWithoutExtensionTakesNoMaskOfItsOwnName) {
  WritePicture("pic.png");
  WriteMask("pic_.png", 0x44, 0x55);
  EXPECT_EQ(Pixels("pic"), (std::vector<uint32_t>{kOpaqueBlue, kHalfRed}));
  WriteMask("_lone.png", 0x44, 0x55);
  const auto lone = LoadImage(Path("lone"), 1, "");
  ASSERT_NE(lone, nullptr);
  EXPECT_EQ(0, lone->width);
  EXPECT_TRUE(lone->pixels.empty());
}

// Back slashes open as slashes. A name with both kinds splits at the earlier separator, so
// the name is given relative to the folder.
TEST_F(LoadImageTest, MasksFollowBackSlashNames) {
  WritePicture("sub/pic.png");
  WriteMask("sub/_pic.png", 0x66, 0x77);
  const auto previous = std::filesystem::current_path();
  // The name must be relative, so the working folder is moved into the temporary folder and
  // restored before any assertion can return early.
  std::filesystem::current_path(m_folder.Path());
  const auto picture = LoadImage("sub\\pic.png", 1, "");
  std::filesystem::current_path(previous);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixels, (std::vector<uint32_t>{0x66102030, 0x77405060}));
}

TEST_F(LoadImageTest, ProbesTheExtensionsTheNameAllows) {
  WritePicture("both.png");
  WriteJpegPicture("both.jpg", 8, 8);
  WriteJpegPicture("photo.jpg", 16, 8);
  WritePicture("only.png");
  WriteGifPicture("anim.gif");
  WritePicture("UPPER.png");
  WritePicture("maps.old/pic.png");
  // ".tga" and names without extension fall back to an empty picture; others give none.
  const struct {
    const char* name;
    int width;  // -1: no picture
  } cases[] = {
      {"both", 2},      {"photo", 16},   {"photo.jpg", 16}, {"photo.JPG", 16}, {"photo.png", -1},
      {"only.jpg", -1}, {"only.tga", 0}, {"only.TGA", 0},   {"only.bmp", -1},  {"nothing", 0},
      {"anim.gif", 3},  {"anim", 0},     {"UPPER.PNG", 2},  {"upper.png", -1}, {"maps.old/pic", 2},
  };
  for (const auto& c : cases) {
    // Captured so that warnings about missing files stay out of the test output.
    testing::internal::CaptureStderr();
    const auto picture = LoadImage(Path(c.name), 1, "");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(picture ? picture->width : -1, c.width) << c.name;
  }
}

TEST_F(LoadImageTest, SizeComesFromPngOrJpegHeadersElseOneByOne) {
  WritePicture("pic.png", {1, 2, 3});
  WriteJpegPicture("photo.jpg", 16, 8);
  WriteGifPicture("anim.gif");
  WritePicture("huge.png", std::vector<uint32_t>(8193));
  const struct {
    const char* name;
    int width, height;
  } cases[] = {
      {"pic.png", 3, 1}, {"pic", 3, 1},       {"photo", 16, 8},   {"photo.jpg", 16, 8},
      {"pic.jpg", 1, 1}, {"photo.png", 1, 1}, {"anim.gif", 1, 1}, {"pic.tga", 1, 1},
      {"missing", 1, 1}, {"huge.png", 1, 1},
  };
  for (const auto& c : cases) {
    // Starting at -1 shows that every case writes both sides.
    int width = -1;
    int height = -1;
    testing::internal::CaptureStderr();
    GetImageSize(Path(c.name), width, height);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(width, c.width) << c.name;
    EXPECT_EQ(height, c.height) << c.name;
  }
}

}  // namespace
