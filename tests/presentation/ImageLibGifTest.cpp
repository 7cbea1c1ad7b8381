/*
 * Tests ImageLib::ReadGif on files built with GifFileBuilder and GifLzwEncode, written to a
 * temporary folder and read back. Each test compares the decoded 0xAARRGGBB pixels with the
 * colours that the encoded indices name. The cases cover colour tables, interlacing, transparency,
 * full dictionaries, truncated data and undefined codes, and files that must be refused with a
 * reason.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ImageLibFixtures.h"
#include "ImageLibGifFixtures.h"
#include "engine/ImageLib.h"
#include "platform/TemporaryFolder.h"

namespace {

using ImageLib::ReadGif;

// Four entries, so Header and Image record sizeBits 1; the second table tells apart which table a
// pixel came from.
const std::vector<GifColour> kFourColours = {
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
const std::vector<GifColour> kOtherFourColours = {
    {10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}};

// Opaque 0xAARRGGBB, the layout the decoded pixels are compared in.
uint32_t Argb(const GifColour& colour) {
  return 0xFF000000u | (colour.red << 16) | (colour.green << 8) | colour.blue;
}

// The pixels a correct decoder gives: each index looked up in the table it should use.
std::vector<uint32_t> Expected(const std::vector<uint8_t>& indices,
                               const std::vector<GifColour>& colours) {
  std::vector<uint32_t> pixels;
  for (uint8_t index : indices) {
    pixels.push_back(Argb(colours[index]));
  }
  return pixels;
}

// Deterministic indices below `colours`, varied enough to fill the LZW dictionary.
std::vector<uint8_t> ScatteredIndices(size_t count, int colours) {
  // Linear congruential steps from a fixed seed, taking bits 16 and up, so every run encodes the
  // same data.
  std::vector<uint8_t> indices(count);
  uint32_t state = 12345;
  for (uint8_t& index : indices) {
    state = state * 1103515245u + 12345u;
    index = static_cast<uint8_t>((state >> 16) % static_cast<uint32_t>(colours));
  }
  return indices;
}

class GifReaderTest : public ::testing::Test {
 protected:
  // Each call overwrites the same file, so a test can decode several builds in a loop.
  std::unique_ptr<ImageLib::Image> Decode(const GifFileBuilder& gif) {
    WriteFileBytes(m_path, gif.Bytes());
    return ReadGif(m_path);
  }

  TemporaryFolder m_folder;
  // Declared after m_folder, so the folder exists before its file name is made.
  std::string m_path = m_folder.File("pic.gif");
};

// A 3 x 2 picture that uses every colour and repeats index 3, so strings get built.
const std::vector<uint8_t> kSixIndices = {0, 1, 2, 3, 3, 0};

TEST_F(GifReaderTest, DecodesEveryPixelFromTheGlobalTable) {
  // Both signatures must decode, and the comment block before the image must be skipped.
  for (const char* signature : {"GIF87a", "GIF89a"}) {
    const auto picture = Decode(GifFileBuilder()
                                    .Header(3, 2, kFourColours, signature)
                                    .Comment("made by hand")
                                    .Image(3, 2, {}, false, 2, GifLzwEncode(kSixIndices, 2))
                                    .Trailer());
    ASSERT_NE(picture, nullptr) << signature;
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->pixels, Expected(kSixIndices, kFourColours)) << signature;
  }
}

TEST_F(GifReaderTest, LocalTableTakesPrecedenceOverTheGlobalOne) {
  const auto picture =
      Decode(GifFileBuilder()
                 .Header(3, 2, kFourColours)
                 .Image(3, 2, kOtherFourColours, false, 2, GifLzwEncode(kSixIndices, 2)));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixels, Expected(kSixIndices, kOtherFourColours));
}

TEST_F(GifReaderTest, LocalTableServesWithoutAGlobalOne) {
  // Header with an empty table clears the global table flag, leaving only the local table.
  const auto picture = Decode(GifFileBuilder().Header(3, 2, {}).Image(
      3, 2, kOtherFourColours, false, 2, GifLzwEncode(kSixIndices, 2)));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixels, Expected(kSixIndices, kOtherFourColours));
}

TEST_F(GifReaderTest, InterlacedRowsLandInPictureOrder) {
  // Row r of the picture is painted with colour r % 4; the file stores the rows by passes.
  const int width = 2;
  // Eleven rows make every pass non-empty: the rows go 0, 8, then 4, then 2, 6, 10, then the odd
  // rows.
  const int height = 11;
  std::vector<uint8_t> stored;
  for (int row : GifInterlacedRowOrder(height)) {
    // Each stored row is filled with its own picture row's colour, so a row landing elsewhere
    // shows up.
    stored.insert(stored.end(), width, static_cast<uint8_t>(row % 4));
  }
  const auto picture = Decode(GifFileBuilder()
                                  .Header(width, height, kFourColours)
                                  .Image(width, height, {}, true, 2, GifLzwEncode(stored, 2)));
  ASSERT_NE(picture, nullptr);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      EXPECT_EQ(picture->pixels[static_cast<size_t>(row * width + column)],
                Argb(kFourColours[static_cast<size_t>(row % 4)]))
          << "row " << row;
    }
  }
}

TEST_F(GifReaderTest, TransparentIndexGivesTransparentBlack) {
  const auto picture = Decode(GifFileBuilder()
                                  .Header(3, 2, kFourColours)
                                  .GraphicControl(3)
                                  .Image(3, 2, {}, false, 2, GifLzwEncode(kSixIndices, 2)));
  ASSERT_NE(picture, nullptr);
  auto expected = Expected(kSixIndices, kFourColours);
  // Index 3 sits at positions 3 and 4 of kSixIndices; transparent pixels compare as 0.
  expected[3] = expected[4] = 0;
  EXPECT_EQ(picture->pixels, expected);
}

TEST_F(GifReaderTest, GraphicControlWithoutTransparencyKeepsTheEarlierIndex) {
  const auto picture = Decode(GifFileBuilder()
                                  .Header(3, 2, kFourColours)
                                  .GraphicControl(0)
                                  .GraphicControl(std::nullopt)
                                  .Image(3, 2, {}, false, 2, GifLzwEncode(kSixIndices, 2)));
  ASSERT_NE(picture, nullptr);
  auto expected = Expected(kSixIndices, kFourColours);
  // Index 0 from the first block still applies after the second block sets no transparency; it
  // sits at positions 0 and 5.
  expected[0] = expected[5] = 0;
  EXPECT_EQ(picture->pixels, expected);
}

TEST_F(GifReaderTest, IndexBeyondTheTableGivesTransparentBlack) {
  // A two-colour table, but code size 2 lets the data name indices 2 and 3.
  const std::vector<GifColour> twoColours = {{1, 2, 3}, {4, 5, 6}};
  // A two-entry table gives sizeBits 0.
  const auto picture = Decode(GifFileBuilder()
                                  .Header(2, 2, twoColours)
                                  .Image(2, 2, {}, false, 2, GifLzwEncode({0, 1, 2, 3}, 2)));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixels,
            (std::vector<uint32_t>{Argb(twoColours[0]), Argb(twoColours[1]), 0, 0}));
}

// Encoders that defer the clear code go on with a full dictionary of 4096 codes; the picture
// must come out whole, as it must with an encoder that clears when the dictionary is full.
TEST_F(GifReaderTest, DecodesPastAFullDictionary) {
  std::vector<GifColour> colours;
  for (int i = 0; i < 256; ++i) {
    colours.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7});
  }
  const int side = 120;
  // 14400 pixels over 256 colours fill the 3838 free codes, so both branches of GifLzwEncode at
  // the full dictionary are reached.
  const auto indices = ScatteredIndices(side * side, 256);
  for (bool deferClear : {true, false}) {
    const auto picture =
        Decode(GifFileBuilder()
                   .Header(side, side, colours)
                   .Image(side, side, {}, false, 8, GifLzwEncode(indices, 8, deferClear)));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixels, Expected(indices, colours)) << "deferClear " << deferClear;
  }
}

TEST_F(GifReaderTest, CodeWidthGrowsForEveryCodeSize) {
  // Covers every code size from 2 to 8, each with 4096 pixels, so the width rises in each one.
  for (int codeSize = 2; codeSize <= 8; ++codeSize) {
    std::vector<GifColour> colours;
    for (int i = 0; i < (1 << codeSize); ++i) {
      colours.push_back({static_cast<uint8_t>(i), 1, 2});
    }
    const auto indices = ScatteredIndices(64 * 64, 1 << codeSize);
    const auto picture =
        Decode(GifFileBuilder()
                   .Header(64, 64, colours)
                   .Image(64, 64, {}, false, codeSize, GifLzwEncode(indices, codeSize)));
    ASSERT_NE(picture, nullptr) << "code size " << codeSize;
    EXPECT_EQ(picture->pixels, Expected(indices, colours)) << "code size " << codeSize;
  }
}

TEST_F(GifReaderTest, TruncatedDataKeepsTheDecodedPixelsAndZeroesTheRest) {
  const auto indices = ScatteredIndices(40 * 40, 4);
  auto data = GifLzwEncode(indices, 2);
  // Keeps half of the LZW bytes; with no end code, decoding runs out of data.
  data.resize(data.size() / 2);
  GifFileBuilder gif;
  gif.Header(40, 40, kFourColours).Image(40, 40, {}, false, 2, data);
  auto bytes = gif.Bytes();
  // The last byte SubBlocks writes is the zero terminator, since no Trailer follows the image.
  bytes.pop_back();  // the file ends inside the data: no block terminator
  WriteFileBytes(m_path, bytes);
  const auto picture = ReadGif(m_path);
  ASSERT_NE(picture, nullptr);
  const auto expected = Expected(indices, kFourColours);
  size_t decoded = 0;
  while (decoded < expected.size() && picture->pixels[decoded] == expected[decoded]) {
    ++decoded;
  }
  // At least one 40-pixel row must survive, the cut must lose some pixels, and every pixel after
  // the first mismatch must be 0.
  EXPECT_GT(decoded, 40u);
  EXPECT_LT(decoded, expected.size());
  for (size_t i = decoded; i < expected.size(); ++i) {
    ASSERT_EQ(picture->pixels[i], 0u) << "pixel " << i;
  }
}

// Codes written by hand, code size 2: clear 4, end 5, first free code 6, width 3 bits.
std::vector<uint8_t> Codes(std::initializer_list<int> codes) {
  GifCodeWriter writer;
  for (int code : codes) {
    // Fixed at 3 bits, which matches what GifCodeWidth gives only for the first few codes after a
    // clear, so each case stays that short.
    writer.Write(code, 3);
  }
  return writer.Bytes();
}

TEST_F(GifReaderTest, StopsAtAnUndefinedCode) {
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    std::vector<uint32_t> pixels;
  };
  const uint32_t red = Argb(kFourColours[0]);
  const uint32_t green = Argb(kFourColours[1]);
  // With code size 2, clear is 4, end is 5 and 6 is the first free code. A code defined too early,
  // too high or after a clear stops decoding, leaving the remaining pixels 0. Code 6 right after 1
  // stands for 1 plus its first index, giving three green pixels.
  const Case cases[] = {
      {"a string code right after the clear", Codes({4, 6, 1, 1}), {0, 0, 0, 0}},
      {"a code beyond the next free one", Codes({4, 0, 7, 1}), {red, 0, 0, 0}},
      {"a clear code forgets the previous string", Codes({4, 1, 4, 6, 1}), {green, 0, 0, 0}},
      {"the next free code repeats the previous string",
       Codes({4, 1, 6, 5}),
       {green, green, green, 0}},
  };
  for (const Case& c : cases) {
    const auto picture =
        Decode(GifFileBuilder().Header(2, 2, kFourColours).Image(2, 2, {}, false, 2, c.data));
    ASSERT_NE(picture, nullptr) << c.what;
    EXPECT_EQ(picture->pixels, c.pixels) << c.what;
  }
}

TEST_F(GifReaderTest, MoreDataThanPixelsStopsAtTheLastPixel) {
  const auto picture =
      Decode(GifFileBuilder()
                 .Header(2, 2, kFourColours)
                 .Image(2, 1, {}, false, 2, GifLzwEncode({1, 2, 3, 0, 1, 2, 3}, 2)));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixels, (std::vector<uint32_t>{Argb(kFourColours[1]), Argb(kFourColours[2])}));
}

TEST_F(GifReaderTest, RefusesBrokenFilesNamingThem) {
  // The cases vary only the field named, around otherwise valid data.
  const auto data = GifLzwEncode(kSixIndices, 2);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The truncated table declares 4 entries (flags 0x81) but only 3 bytes follow the background and
  // aspect bytes.
  const Case cases[] = {
      {"wrong signature", GifFileBuilder().Header(3, 2, kFourColours, "GIF90a").Bytes()},
      {"no table at all",
       GifFileBuilder().Header(3, 2, {}).Image(3, 2, {}, false, 2, data).Bytes()},
      {"code size 1",
       GifFileBuilder().Header(3, 2, kFourColours).Image(3, 2, {}, false, 1, data).Bytes()},
      {"code size 9",
       GifFileBuilder().Header(3, 2, kFourColours).Image(3, 2, {}, false, 9, data).Bytes()},
      {"zero width",
       GifFileBuilder().Header(3, 2, kFourColours).Image(0, 2, {}, false, 2, data).Bytes()},
      {"wider than 8192",
       GifFileBuilder().Header(3, 2, kFourColours).Image(8193, 1, {}, false, 2, data).Bytes()},
      {"taller than 8192",
       GifFileBuilder().Header(3, 2, kFourColours).Image(1, 65535, {}, false, 2, data).Bytes()},
      {"no image before the trailer",
       GifFileBuilder().Header(3, 2, kFourColours).Comment("x").Trailer().Bytes()},
      {"no image before the end of the file", GifFileBuilder().Header(3, 2, kFourColours).Bytes()},
      {"truncated global table", {'G', 'I', 'F', '8', '9', 'a', 3, 0, 2, 0, 0x81, 0, 0, 1, 2, 3}},
      {"truncated header", {'G', 'I', 'F', '8', '9', 'a', 3, 0}},
      {"empty file", {}},
  };
  for (const Case& c : cases) {
    WriteFileBytes(m_path, c.bytes);
    // RefusedNamingTheFile comes from ImageLibFixtures.h; each case must be refused in the way it
    // checks.
    EXPECT_TRUE(RefusedNamingTheFile(ReadGif, m_path)) << c.what;
  }
}

// A file of a few bytes must not make the decoder allocate a huge picture: the declared size
// is held against what a texture can take and against what LZW data of the file's length
// can stand for; and a file cut short says so.
TEST_F(GifReaderTest, SaysWhyAFileIsRefusedBeforeAllocatingItsPicture) {
  // Four pixels of one colour give only a few bytes of data, far too few for the declared sizes.
  const auto tiny = GifLzwEncode({0, 0, 0, 0}, 2);
  const auto cutBeforeCodeSize = [&] {
    auto bytes =
        GifFileBuilder().Header(3, 2, kFourColours).Image(3, 2, {}, false, 2, tiny).Bytes();
    // 13 bytes are the signature and screen descriptor, 12 the four-colour table and 10 the image
    // descriptor; the code size byte is cut off.
    bytes.resize(13 + 4 * 3 + 10);  // header, global table, image descriptor
    return bytes;
  }();
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"8192 x 8192 declared in a few bytes",
       GifFileBuilder().Header(1, 1, kFourColours).Image(8192, 8192, {}, false, 2, tiny).Bytes(),
       "picture of 8192 x 8192 pixels refused"},
      {"more pixels than a texture takes",
       GifFileBuilder().Header(1, 1, kFourColours).Image(4096, 4096, {}, false, 2, tiny).Bytes(),
       "picture of 4096 x 4096 pixels refused"},
      {"more pixels than the file can stand for",
       GifFileBuilder().Header(1, 1, kFourColours).Image(3000, 3000, {}, false, 2, tiny).Bytes(),
       "3000 x 3000 pixels cannot come from a file of"},
      {"cut off before its code size", cutBeforeCodeSize, "truncated before its code size"},
  };
  for (const auto& c : cases) {
    WriteFileBytes(m_path, c.bytes);
    EXPECT_TRUE(RefusedSaying(ReadGif, m_path, c.reason)) << c.what;
  }
}

// The bound on what a file can stand for holds for the most compressible data there is: one
// colour, encoded with a full dictionary and no clear code.
TEST_F(GifReaderTest, TheMostCompressedPictureStillDecodes) {
  const int side = 1536;
  // 2359296 pixels of one index, encoded with deferClear so the frozen dictionary gives the
  // longest strings per code.
  const std::vector<uint8_t> indices(static_cast<size_t>(side) * side, 1);
  const auto picture = Decode(GifFileBuilder()
                                  .Header(side, side, kFourColours)
                                  .Image(side, side, {}, false, 2, GifLzwEncode(indices, 2, true)));
  ASSERT_NE(picture, nullptr);
  // Checking the last pixel shows the whole picture was decoded.
  EXPECT_EQ(picture->pixels.back(), Argb(kFourColours[1]));
}

TEST_F(GifReaderTest, MissingFileGivesNothingQuietly) {
  // MissingQuietly, from ImageLibFixtures.h, checks what a nonexistent path gives.
  EXPECT_TRUE(MissingQuietly(ReadGif, m_path));
}

}  // namespace
