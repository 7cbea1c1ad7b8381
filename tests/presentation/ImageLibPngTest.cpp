/*
 * Checks that ImageLib's PNG readers turn every colour type, bit depth, transparency form and
 * interlacing into one 32-bit word per pixel, with alpha in the top byte and blue in the bottom,
 * and that they refuse oversized or broken files. Each test builds a PngFixture, writes it with
 * WritePng to one path in a temporary folder, then reads it back with ReadPng or the header-only
 * ReadPngSize. Expected pixels are listed row by row from the top, so both sample order and row
 * order are checked. Refusals are judged by the fixture helpers RefusedNamingTheFile,
 * RefusedSaying and MissingQuietly.
 */
#include <gtest/gtest.h>

#include "ImageLibFixtures.h"
#include "engine/ImageLib.h"
#include "platform/TemporaryFolder.h"

namespace {

using ImageLib::ReadPng;
using ImageLib::ReadPngSize;

// Packs four 8-bit components into one word; for example Argb(40, 10, 20, 30) is 0x280A141E. A
// component above 255 would spill into the neighbouring byte, so callers keep each in range.
uint32_t Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

// Fills only the header fields and the raw samples; interlacing, palette and tRNS data keep the
// PngFixture defaults unless a caller sets them afterwards, as PngCases does.
PngFixture Fixture(int width, int height, int colorType, int bitDepth,
                   std::vector<uint8_t> samples) {
  PngFixture fixture;
  fixture.width = width;
  fixture.height = height;
  fixture.colorType = colorType;
  fixture.bitDepth = bitDepth;
  fixture.samples = std::move(samples);
  return fixture;
}

// A picture whose every pixel differs, so that a row or column out of place shows.
uint32_t DistinctPixel(int x, int y) {
  // Red grows with x and green with y, so no two pixels match. At the 9 x 10 size used here the
  // largest values are red 160, green 180 and blue 17, all within a byte, and alpha stays between
  // 247 and 255.
  return Argb(static_cast<uint32_t>(255 - x), static_cast<uint32_t>(x * 20),
              static_cast<uint32_t>(y * 20), static_cast<uint32_t>(x + y));
}

// Samples go into the file in PNG order red, green, blue, alpha, shifted back out of the packed
// word, so the decoder must rebuild exactly DistinctPixel(x, y) at every position of every
// interlace pass.
PngFixture Interlaced8BitRgba(int width, int height) {
  PngFixture fixture = Fixture(width, height, PNG_COLOR_TYPE_RGBA, 8, {});
  fixture.interlaced = true;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = DistinctPixel(x, y);
      fixture.samples.insert(fixture.samples.end(),
                             {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                              static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 24)});
    }
  }
  return fixture;
}

// The expected result for Interlaced8BitRgba, in the same row-major order the decoder must
// produce.
std::vector<uint32_t> DistinctPixels(int width, int height) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.push_back(DistinctPixel(x, y));
    }
  }
  return pixels;
}

// Grey and alpha, 16 bits each: the decoder keeps each sample's high byte.
PngFixture Interlaced16BitGreyAlpha(int width, int height) {
  // Each pixel is four bytes: the grey high byte then a low byte of 0xEE, and the alpha high byte
  // then a low byte of 0x11. At 5 x 7 the grey high byte reaches at most 4 * 30 + 6 = 126.
  PngFixture fixture = Fixture(width, height, PNG_COLOR_TYPE_GRAY_ALPHA, 16, {});
  fixture.interlaced = true;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      fixture.samples.insert(fixture.samples.end(), {static_cast<uint8_t>(x * 30 + y), 0xEE,
                                                     static_cast<uint8_t>(255 - y), 0x11});
    }
  }
  return fixture;
}

// The expected result for Interlaced16BitGreyAlpha: the grey high byte is copied into red, green
// and blue, alpha is 255 - y, and the 0xEE and 0x11 low bytes are gone.
std::vector<uint32_t> GreyAlphaPixels(int width, int height) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto grey = static_cast<uint32_t>(x * 30 + y);
      pixels.push_back(Argb(static_cast<uint32_t>(255 - y), grey, grey, grey));
    }
  }
  return pixels;
}

// One round trip: a label printed on failure, the file to write, and the words ReadPng must
// return.
struct PngCase {
  const char* what;
  PngFixture fixture;
  std::vector<uint32_t> pixels;
};

std::vector<PngCase> PngCases() {
  // Worked cases: 16-bit RGB 0x1234 0x5678 0x9ABC keeps 0x12 0x56 0x9A with alpha 255. The 1-bit
  // grey rows 0b101 and 0b010 are each padded to a whole byte and read high bit first, giving
  // white, black, white and then black, white, black. The 2-bit palette byte 0b00011001 holds
  // indices 0, 1, 2, 1, and index 2 lies past the two tRNS entries, so it stays opaque.
  std::vector<PngCase> cases = {
      {"RGBA, 8 bits",
       Fixture(2, 1, PNG_COLOR_TYPE_RGBA, 8, {10, 20, 30, 40, 250, 240, 230, 0}),
       {Argb(40, 10, 20, 30), Argb(0, 250, 240, 230)}},
      {"RGB, 8 bits",
       Fixture(2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 1, 2, 3}),
       {Argb(255, 10, 20, 30), Argb(255, 1, 2, 3)}},
      {"RGB, 16 bits",
       Fixture(1, 2, PNG_COLOR_TYPE_RGB, 16,
               {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0x01, 0x00, 0xFF, 0x80, 0x80}),
       {Argb(255, 0x12, 0x56, 0x9A), Argb(255, 0xFF, 0x00, 0x80)}},
      {"RGBA, 16 bits",
       Fixture(1, 1, PNG_COLOR_TYPE_RGBA, 16, {0xAB, 0xCD, 0x01, 0x02, 0x03, 0x04, 0x7F, 0xFF}),
       {Argb(0x7F, 0xAB, 0x01, 0x03)}},
      {"grey, 8 bits",
       Fixture(3, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 128, 255}),
       {Argb(255, 0, 0, 0), Argb(255, 128, 128, 128), Argb(255, 255, 255, 255)}},
      {"grey, 1 bit",
       Fixture(3, 2, PNG_COLOR_TYPE_GRAY, 1, {0b10100000, 0b01000000}),
       {Argb(255, 255, 255, 255), Argb(255, 0, 0, 0), Argb(255, 255, 255, 255), Argb(255, 0, 0, 0),
        Argb(255, 255, 255, 255), Argb(255, 0, 0, 0)}},
      {"grey and alpha, 8 bits",
       Fixture(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 200, 50, 0}),
       {Argb(200, 100, 100, 100), Argb(0, 50, 50, 50)}},
      {"palette, 8 bits",
       Fixture(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}),
       {Argb(255, 4, 5, 6), Argb(255, 1, 2, 3)}},
      {"palette with tRNS, 2 bits",
       Fixture(4, 1, PNG_COLOR_TYPE_PALETTE, 2, {0b00011001}),
       {Argb(0, 1, 2, 3), Argb(128, 4, 5, 6), Argb(255, 7, 8, 9), Argb(128, 4, 5, 6)}},
      {"grey with tRNS, 16 bits",
       Fixture(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0x12, 0x34, 0x56, 0x78}),
       {Argb(255, 0x12, 0x12, 0x12), Argb(0, 0x56, 0x56, 0x56)}},
      {"interlaced RGBA, 8 bits", Interlaced8BitRgba(9, 10), DistinctPixels(9, 10)},
      {"interlaced grey and alpha, 16 bits", Interlaced16BitGreyAlpha(5, 7), GreyAlphaPixels(5, 7)},
  };
  // Palette and transparency data are added here rather than in the table. Every palette case gets
  // the same three entries, and only the 2-bit one gets tRNS alphas. Only 16-bit plain grey gets a
  // transparent grey of 0x5678, which makes the second pixel of that case fully transparent.
  for (PngCase& c : cases) {
    if (c.fixture.colorType == PNG_COLOR_TYPE_PALETTE) {
      c.fixture.palette = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
      if (c.fixture.bitDepth == 2) {
        c.fixture.paletteAlpha = {0, 128};
      }
    }
    if (c.fixture.colorType == PNG_COLOR_TYPE_GRAY && c.fixture.bitDepth == 16) {
      c.fixture.hasTransparentGrey = true;
      c.fixture.transparentGrey = 0x5678;
    }
  }
  return cases;
}

// m_folder is declared before m_path, so it is already constructed when m_path's initialiser asks
// it for a file name; swapping the two would use it before construction.
class PngReaderTest : public ::testing::Test {
 protected:
  TemporaryFolder m_folder;
  std::string m_path = m_folder.File("pic.png");
};

// All cases overwrite the same file, so each read sees only the case just written.
TEST_F(PngReaderTest, EveryKindComesOutAsExactBgraPixels) {
  for (const PngCase& c : PngCases()) {
    ASSERT_TRUE(WritePng(m_path, c.fixture)) << c.what;
    const auto picture = ReadPng(m_path);
    ASSERT_NE(picture, nullptr) << c.what;
    EXPECT_EQ(picture->width, c.fixture.width) << c.what;
    EXPECT_EQ(picture->height, c.fixture.height) << c.what;
    EXPECT_EQ(picture->pixels, c.pixels) << c.what;
  }
}

TEST_F(PngReaderTest, SizeProbeReadsTheHeaderOnly) {
  ASSERT_TRUE(WritePng(m_path, Interlaced8BitRgba(9, 10)));
  const auto probe = ReadPngSize(m_path);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->width, 9);
  EXPECT_EQ(probe->height, 10);
  EXPECT_TRUE(probe->pixels.empty());
}

// 8192 one-bit pixels take 8192 / 8 = 1024 bytes of 0xFF, so the row is all white and its last
// word is opaque white.
TEST_F(PngReaderTest, AcceptsASideOf8192) {
  ASSERT_TRUE(WritePng(
      m_path, Fixture(8192, 1, PNG_COLOR_TYPE_GRAY, 1, std::vector<uint8_t>(8192 / 8, 0xFF))));
  const auto picture = ReadPng(m_path);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixels.size(), 8192u);
  EXPECT_EQ(picture->pixels.back(), 0xFFFFFFFFu);
}

TEST_F(PngReaderTest, RefusesSidesAbove8192BeforeDecoding) {
  const struct { int width, height; } sizes[] = {{8193, 1}, {1, 8193}, {100000, 1}};
  for (const auto& size : sizes) {
    // Rounds each row up to whole bytes: 8193 pixels need 1025 bytes and 100000 need 12500.
    const size_t rowBytes = static_cast<size_t>(size.width + 7) / 8;
    ASSERT_TRUE(WritePng(m_path, Fixture(size.width, size.height, PNG_COLOR_TYPE_GRAY, 1,
                                         std::vector<uint8_t>(rowBytes * size.height))));
    EXPECT_TRUE(RefusedNamingTheFile(ReadPng, m_path)) << size.width << " x " << size.height;
    EXPECT_TRUE(RefusedNamingTheFile(ReadPngSize, m_path)) << size.width << " x " << size.height;
  }
}

// Each side is 4096, within the 8192 side limit, so the refusal comes from the pixel count alone,
// 16777216. The reader and the probe must give the same reason.
TEST_F(PngReaderTest, RefusesMorePixelsThanATextureTakesBeforeDecoding) {
  ASSERT_TRUE(WritePng(
      m_path, Fixture(4096, 4096, PNG_COLOR_TYPE_GRAY, 1, std::vector<uint8_t>(4096u / 8 * 4096))));
  const std::string reason = "picture of 4096 x 4096 pixels refused";
  EXPECT_TRUE(RefusedSaying(ReadPng, m_path, reason));
  EXPECT_TRUE(RefusedSaying(ReadPngSize, m_path, reason));
}

// Deflate bounds how far data inflates, so a file far too short for its rows is refused
// before they are allocated; the most compressible picture there is still decodes.
TEST_F(PngReaderTest, RefusesMorePixelsThanTheFileCanHoldBeforeDecoding) {
  ASSERT_TRUE(WritePng(
      m_path, Fixture(2000, 2000, PNG_COLOR_TYPE_GRAY, 1, std::vector<uint8_t>(2000u / 8 * 2000))));
  const auto whole = ReadFileBytes(m_path);
  const auto picture = ReadPng(m_path);
  ASSERT_NE(picture, nullptr) << whole.size() << " bytes";
  EXPECT_EQ(picture->pixels.size(), 2000u * 2000u);

  // The first 200 bytes keep the header intact but leave far too little data to inflate into 2000
  // x 2000 pixels, so both readers refuse, quoting the size and the file length.
  WriteFileBytes(m_path, {whole.begin(), whole.begin() + 200});
  const std::string reason = "2000 x 2000 pixels cannot come from a file of 200 bytes";
  EXPECT_TRUE(RefusedSaying(ReadPng, m_path, reason));
  EXPECT_TRUE(RefusedSaying(ReadPngSize, m_path, reason));
}

TEST_F(PngReaderTest, RefusesBrokenFilesNamingThem) {
  ASSERT_TRUE(WritePng(m_path, Interlaced8BitRgba(64, 64)));
  const auto whole = ReadFileBytes(m_path);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // A 20-byte cut keeps the 8-byte signature but ends inside the IHDR chunk. The third case begins
  // with a GIF signature instead of a PNG one.
  const Case cases[] = {
      {"cut inside the image data", {whole.begin(), whole.begin() + whole.size() / 2}},
      {"cut inside the header", {whole.begin(), whole.begin() + 20}},
      {"not a PNG file", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0}},
      {"empty file", {}},
  };
  for (const Case& c : cases) {
    WriteFileBytes(m_path, c.bytes);
    EXPECT_TRUE(RefusedNamingTheFile(ReadPng, m_path)) << c.what;
  }
}

TEST_F(PngReaderTest, MissingFileGivesNothingQuietly) {
  // Nothing has been written to m_path in this test, so the file does not exist.
  EXPECT_TRUE(MissingQuietly(ReadPng, m_path));
  EXPECT_TRUE(MissingQuietly(ReadPngSize, m_path));
}

}  // namespace
