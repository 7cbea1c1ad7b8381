#include <gtest/gtest.h>

#include <cstdlib>

#include "ImageLibFixtures.h"
#include "engine/ImageLib.h"
#include "platform/TemporaryFolder.h"

namespace {

using ImageLib::ReadJpeg;
using ImageLib::ReadJpegSize;

struct Rgb {
  int red, green, blue;
};

// A picture of flat blocks, one per colour from left to right, each a whole number of
// 16 x 16 coding units so that JPEG keeps the colours close to exact.
JpegFixture FlatBlocks(int components, const std::vector<std::vector<uint8_t>>& blockSamples,
                       int side = 16) {
  JpegFixture fixture;
  fixture.components = components;
  fixture.width = side * static_cast<int>(blockSamples.size());
  fixture.height = side;
  for (int y = 0; y < side; ++y) {
    for (const auto& samples : blockSamples) {
      for (int x = 0; x < side; ++x) {
        fixture.samples.insert(fixture.samples.end(), samples.begin(), samples.end());
      }
    }
  }
  return fixture;
}

// Every pixel of each block is opaque and within a few steps of its colour.
void ExpectFlatBlocks(const ImageLib::Image& picture, const std::vector<Rgb>& colours,
                      const char* what, int side = 16) {
  ASSERT_EQ(picture.width, side * static_cast<int>(colours.size())) << what;
  ASSERT_EQ(picture.height, side) << what;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t pixel = picture.pixels[static_cast<size_t>(y * picture.width + x)];
      const Rgb& colour = colours[static_cast<size_t>(x / side)];
      ASSERT_EQ(pixel >> 24, 0xFFu) << what;
      ASSERT_LE(std::abs(static_cast<int>((pixel >> 16) & 0xFF) - colour.red), 3) << what;
      ASSERT_LE(std::abs(static_cast<int>((pixel >> 8) & 0xFF) - colour.green), 3) << what;
      ASSERT_LE(std::abs(static_cast<int>(pixel & 0xFF) - colour.blue), 3) << what;
    }
  }
}

class JpegReaderTest : public ::testing::Test {
 protected:
  TemporaryFolder m_folder;
  std::string m_path = m_folder.File("pic.jpg");
};

TEST_F(JpegReaderTest, DecodesGreyColourAndCmykAsOpaqueBgra) {
  JpegFixture plainCmyk = FlatBlocks(4, {{55, 155, 205, 0}, {0, 0, 0, 255}});
  plainCmyk.adobeMarker = false;
  const struct {
    const char* what;
    JpegFixture fixture;
    std::vector<Rgb> colours;
  } cases[] = {
      {"grey", FlatBlocks(1, {{30}, {220}}), {{30, 30, 30}, {220, 220, 220}}},
      {"colour", FlatBlocks(3, {{200, 40, 40}, {30, 90, 220}}), {{200, 40, 40}, {30, 90, 220}}},
      // Adobe's CMYK stores the inks inverted: 255 is no ink.
      {"CMYK with Adobe's marker",
       FlatBlocks(4, {{200, 100, 50, 255}, {200, 100, 50, 128}}),
       {{200, 100, 50}, {100, 50, 25}}},
      {"CMYK without Adobe's marker", plainCmyk, {{200, 100, 50}, {0, 0, 0}}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteJpeg(m_path, c.fixture)) << c.what;
    const auto picture = ReadJpeg(m_path);
    ASSERT_NE(picture, nullptr) << c.what;
    ExpectFlatBlocks(*picture, c.colours, c.what);
  }
}

TEST_F(JpegReaderTest, SizeProbeGivesTheSizeWithoutPixels) {
  ASSERT_TRUE(WriteJpeg(m_path, FlatBlocks(3, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 8)));
  const auto probe = ReadJpegSize(m_path);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->width, 24);
  EXPECT_EQ(probe->height, 8);
  EXPECT_TRUE(probe->pixels.empty());
}

// The library warns, reads an inserted end marker and fills the missing rows by its own rules.
TEST_F(JpegReaderTest, TruncatedFileStillGivesTheWholePicture) {
  JpegFixture fixture = FlatBlocks(3, {{200, 40, 40}, {30, 90, 220}}, 64);
  for (size_t i = 0; i < fixture.samples.size(); ++i) {
    fixture.samples[i] = static_cast<uint8_t>(fixture.samples[i] ^ (i * 37 % 64));
  }
  ASSERT_TRUE(WriteJpeg(m_path, fixture));
  auto bytes = ReadFileBytes(m_path);
  bytes.resize(bytes.size() * 3 / 5);
  WriteFileBytes(m_path, bytes);
  testing::internal::CaptureStderr();
  const auto picture = ReadJpeg(m_path);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(m_path), std::string::npos);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 128);
  EXPECT_EQ(picture->height, 64);
  EXPECT_EQ(picture->pixels.size(), 128u * 64u);
}

// The offset of the frame header's height in a baseline JPEG file.
size_t FrameHeightOffset(const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
      return i + 5;
    }
  }
  ADD_FAILURE() << "no frame header";
  return 0;
}

std::vector<uint8_t> WithFrameSize(std::vector<uint8_t> bytes, int width, int height) {
  const size_t offset = FrameHeightOffset(bytes);
  bytes[offset] = static_cast<uint8_t>(height >> 8);
  bytes[offset + 1] = static_cast<uint8_t>(height);
  bytes[offset + 2] = static_cast<uint8_t>(width >> 8);
  bytes[offset + 3] = static_cast<uint8_t>(width);
  return bytes;
}

TEST_F(JpegReaderTest, RefusesSidesAbove8192BeforeDecoding) {
  ASSERT_TRUE(WriteJpeg(m_path, FlatBlocks(3, {{1, 2, 3}}, 8)));
  const auto valid = ReadFileBytes(m_path);
  const struct { int width, height; } sizes[] = {{8193, 8}, {8, 8193}, {65535, 65535}};
  for (const auto& size : sizes) {
    WriteFileBytes(m_path, WithFrameSize(valid, size.width, size.height));
    EXPECT_TRUE(RefusedNamingTheFile(ReadJpeg, m_path)) << size.width << " x " << size.height;
    EXPECT_TRUE(RefusedNamingTheFile(ReadJpegSize, m_path)) << size.width << " x " << size.height;
  }
}

TEST_F(JpegReaderTest, AcceptsASideOf8192) {
  for (const bool wide : {true, false}) {
    JpegFixture fixture;
    fixture.components = 1;
    fixture.width = wide ? 8192 : 8;
    fixture.height = wide ? 8 : 8192;
    fixture.samples.assign(8192u * 8u, 200);
    ASSERT_TRUE(WriteJpeg(m_path, fixture));
    const auto picture = ReadJpeg(m_path);
    ASSERT_NE(picture, nullptr) << fixture.width << " x " << fixture.height;
    EXPECT_EQ(picture->width, fixture.width);
    EXPECT_EQ(picture->height, fixture.height);
    EXPECT_EQ(picture->pixels.size(), 8192u * 8u);
  }
}

// A file of a few hundred bytes that declares a huge picture would be decoded in full, as a
// truncated one; it is refused before the picture is allocated, when it holds more pixels
// than a texture can take.
TEST_F(JpegReaderTest, RefusesMorePixelsThanATextureTakesBeforeDecoding) {
  ASSERT_TRUE(WriteJpeg(m_path, FlatBlocks(3, {{1, 2, 3}}, 8)));
  const auto valid = ReadFileBytes(m_path);
  ASSERT_LT(valid.size(), 1000u);
  const struct { int width, height; } sizes[] = {{8192, 8192}, {4096, 4096}, {8192, 1441}};
  for (const auto& size : sizes) {
    WriteFileBytes(m_path, WithFrameSize(valid, size.width, size.height));
    const std::string reason = "picture of " + std::to_string(size.width) + " x " +
                               std::to_string(size.height) + " pixels refused";
    EXPECT_TRUE(RefusedSaying(ReadJpeg, m_path, reason)) << reason;
  }
  // Just within: decoded to its full size, as any truncated file.
  WriteFileBytes(m_path, WithFrameSize(valid, 8192, 1440));
  testing::internal::CaptureStderr();
  const auto picture = ReadJpeg(m_path);
  testing::internal::GetCapturedStderr();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixels.size(), 8192u * 1440u);
}

// Each scan passes over the whole picture: a small file that repeats its scans by the thousand
// would take seconds. Real pictures stay far below the bound of 100 scans.
TEST_F(JpegReaderTest, RefusesMoreScansThanARealPictureHas) {
  JpegFixture usual = FlatBlocks(3, {{200, 40, 40}, {30, 90, 220}});
  usual.progressive = true;
  const auto greyIn = [](int scans) {
    JpegFixture fixture = FlatBlocks(1, {{30}, {220}});
    fixture.greyScans = scans;
    return fixture;
  };
  const std::vector<Rgb> grey = {{30, 30, 30}, {220, 220, 220}};
  const struct {
    const char* what;
    JpegFixture fixture;
    std::vector<Rgb> colours;  // none: refused
  } cases[] = {
      {"the usual progressive script", usual, {{200, 40, 40}, {30, 90, 220}}},
      {"100 scans", greyIn(100), grey},
      {"101 scans", greyIn(101), {}},
      {"127 scans", greyIn(127), {}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteJpeg(m_path, c.fixture)) << c.what;
    if (c.colours.empty()) {
      EXPECT_TRUE(RefusedSaying(ReadJpeg, m_path, "more than 100 scans")) << c.what;
    } else {
      const auto picture = ReadJpeg(m_path);
      ASSERT_NE(picture, nullptr) << c.what;
      ExpectFlatBlocks(*picture, c.colours, c.what);
    }
  }
}

TEST_F(JpegReaderTest, RefusesBrokenFilesNamingThem) {
  ASSERT_TRUE(WriteJpeg(m_path, FlatBlocks(3, {{1, 2, 3}}, 8)));
  const auto valid = ReadFileBytes(m_path);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty file", {}},
      {"not a JPEG file", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
      {"cut inside the header", {valid.begin(), valid.begin() + 30}},
      {"zero height", WithFrameSize(valid, 8, 0)},
  };
  for (const auto& c : cases) {
    WriteFileBytes(m_path, c.bytes);
    EXPECT_TRUE(RefusedNamingTheFile(ReadJpeg, m_path)) << c.what;
  }
}

TEST_F(JpegReaderTest, MissingFileGivesNothingQuietly) {
  EXPECT_TRUE(MissingQuietly(ReadJpeg, m_path));
  EXPECT_TRUE(MissingQuietly(ReadJpegSize, m_path));
}

}  // namespace
