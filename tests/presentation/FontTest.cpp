/*
 * Checks CFont through a real GL context: widths measured from DejaVu Sans copied in as the test
 * font, single glyphs drawn in red and located by their ink box and by single pixels, the
 * alignment flags, fonts that fail to load, and the game's own fonts. Every test gets a fresh
 * WidgetScene from the fixture, and DrawRed draws through one canvas frame per call, after which
 * InkBox and PixelAt read the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "WidgetScene.h"
#include "engine/CFont.h"
#include "engine/Canvas.h"
#include "engine/GameFonts.h"

namespace {

const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kDejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
constexpr const char* kTestFont = "data/font/Test.ttf";

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test draws without a
    // context.
    ASSERT_TRUE(scene.Ready());
    // Tests that load kTestFont therefore measure and draw DejaVu Sans.
    scene.CopyResource(kDejaVuSans, kTestFont);
  }

  // Draws `text` with its pen at canvas pixel (x, y) in red.
  void DrawRed(CFont& font, const void* text, int encoding, float x, float y, int flags) {
    scene.gl.DrawCanvasFrame([&] {
      SetDrawColor(1, 0, 0, 1);
      font.DrawText(text, encoding, ToWorld(x), ToWorld(y), flags);
      ResetDrawColor();
    });
  }

  WidgetScene scene;
};

// DejaVu Sans: "A" is 1401 of 2048 units wide, a space 651; at 130 dots per inch a size of
// 30 points is an em of 54.17 pixels, a size of 15 one of 27.08, rounded to whole pixels.
struct WidthCase {
  const char* name;
  int size;
  const char* text;
  int width;
};

class FontWidthTest : public FontTest, public ::testing::WithParamInterface<WidthCase> {};

// Worked for HalfSize: the em of 27.08 rounds to 27, and 27 × 1401 / 2048 ≈ 18.47 gives 18; at
// size 30, 54 × 1401 / 2048 ≈ 36.94 gives 37 and a space 54 × 651 / 2048 ≈ 17.16 gives 17, so "A
// A" is 37 + 17 + 37 = 91.
TEST_P(FontWidthTest, MeasuresTheAdvancesAtTheNominalSize) {
  CFont font(kTestFont, GetParam().size);
  EXPECT_EQ(GetParam().width, font.TextWidth(GetParam().text, CFont::kEncoding8Bit));
  EXPECT_EQ(GetParam().width, font.TextWidth(GetParam().text, CFont::kEncoding8Bit))
      << "measured again from the cache";
}

INSTANTIATE_TEST_SUITE_P(
    DejaVuSans, FontWidthTest,
    ::testing::Values(WidthCase{"Letter", 30, "A", 37}, WidthCase{"HalfSize", 15, "A", 18},
                      WidthCase{"Repeated", 30, "AAAA", 148}, WidthCase{"Space", 30, " ", 17},
                      WidthCase{"Mixed", 30, "A A", 91}, WidthCase{"Empty", 30, "", 0}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return info.param.name; });

TEST_F(FontTest, SixteenBitTextMeasuresLikeTheSameEightBitText) {
  CFont font(kTestFont, 30);
  // The same three characters as UTF-16 code units, so both encodings must measure the same width.
  const char16_t wide[] = u"A A";
  EXPECT_EQ(font.TextWidth("A A", CFont::kEncoding8Bit),
            font.TextWidth(wide, CFont::kEncoding16Bit));
}

TEST_F(FontTest, ChangingTheSizeMeasuresAnew) {
  CFont font(kTestFont, 30);
  EXPECT_EQ(37, font.TextWidth("A", CFont::kEncoding8Bit));
  // The second measure must give 18, not the 37 measured before, so a size change has to reach
  // later measurements.
  font.SetFontSize(15);
  EXPECT_EQ(18, font.TextWidth("A", CFont::kEncoding8Bit));
}

// At size 60 the stem of "I" is 12 pixels wide, 10 pixels right of the pen, and stands 79
// pixels high on the baseline; its advance is 32.
TEST_F(FontTest, DrawsAGlyphOnTheBaselineInTheDrawColour) {
  CFont font(kTestFont, 60);
  DrawRed(font, "I", CFont::kEncoding8Bit, 100, 500, 0);
  const WidgetScene::Box ink = scene.InkBox();
  // The stem spans columns 110 to 121, 12 pixels, and rows 500 to 578, 79 pixels; each edge may be
  // off by one pixel.
  EXPECT_NEAR(110, ink.left, 1);
  EXPECT_NEAR(121, ink.right, 1);
  EXPECT_NEAR(500, ink.bottom, 1);
  EXPECT_NEAR(578, ink.top, 1);
  // (115, 540) lies in the stem, (104, 540) left of it and (115, 495) below the baseline.
  EXPECT_EQ(kRed, scene.gl.PixelAt(115, 540));
  EXPECT_EQ(kBlack, scene.gl.PixelAt(104, 540));
  EXPECT_EQ(kBlack, scene.gl.PixelAt(115, 495));
}

TEST_F(FontTest, ADescenderReachesBelowTheBaseline) {
  CFont font(kTestFont, 30);
  // The ink bottom should be 500 − (42 − 31) = 489.
  DrawRed(font, "g", CFont::kEncoding8Bit, 100, 500, 0);
  // "g" at size 30: 42 pixels high, 31 of them above the baseline.
  EXPECT_NEAR(489, scene.InkBox().bottom, 1);
}

TEST_F(FontTest, EachCharacterStartsWhereThePreviousOneAdvancedTo) {
  CFont font(kTestFont, 60);
  DrawRed(font, "II", CFont::kEncoding8Bit, 100, 500, 0);
  // The second stem sits one advance, 32 pixels, further right; x = 131 falls in the gap between
  // the two stems.
  EXPECT_EQ(kRed, scene.gl.PixelAt(115, 540));
  EXPECT_EQ(kRed, scene.gl.PixelAt(115 + 32, 540));
  EXPECT_EQ(kBlack, scene.gl.PixelAt(115 + 16, 540));
}

// Each alignment, drawn from the point where it should put the text, gives the picture of
// flags 0 at (300, 500).
struct AlignmentCase {
  const char* name;
  int flags;
  float dx;  // in widths of the text
  float dy;  // in nominal sizes
};

class FontAlignmentTest : public FontTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(FontAlignmentTest, MovesThePenByTheTextWidthOrTheNominalSize) {
  CFont font(kTestFont, 60);
  const char* text = "AIIA";
  // The first drawing, with no flags, gives the reference ink box; the second starts the pen
  // displaced by dx text widths and dy sizes of 60 pixels, and the flag must move it back to
  // exactly the same pixels.
  DrawRed(font, text, CFont::kEncoding8Bit, 300, 500, 0);
  const WidgetScene::Box expected = scene.InkBox();
  ASSERT_FALSE(expected.Empty());
  const float width = static_cast<float>(font.TextWidth(text, CFont::kEncoding8Bit));
  DrawRed(font, text, CFont::kEncoding8Bit, 300 + GetParam().dx * width, 500 + GetParam().dy * 60,
          GetParam().flags);
  const WidgetScene::Box ink = scene.InkBox();
  EXPECT_EQ(expected.left, ink.left);
  EXPECT_EQ(expected.right, ink.right);
  EXPECT_EQ(expected.bottom, ink.bottom);
  EXPECT_EQ(expected.top, ink.top);
}

// The combined rows expect the full displacement, so kAlignRight wins over kAlignCenterX and
// kAlignTop over kAlignCenterY.
INSTANTIATE_TEST_SUITE_P(
    Flags, FontAlignmentTest,
    ::testing::Values(
        AlignmentCase{"Right", CFont::kAlignRight, 1, 0},
        AlignmentCase{"CentreX", CFont::kAlignCenterX, 0.5f, 0},
        AlignmentCase{"RightOverCentreX", CFont::kAlignRight | CFont::kAlignCenterX, 1, 0},
        AlignmentCase{"Top", CFont::kAlignTop, 0, 1},
        AlignmentCase{"CentreY", CFont::kAlignCenterY, 0, 0.5f},
        AlignmentCase{"TopOverCentreY", CFont::kAlignTop | CFont::kAlignCenterY, 0, 1}),
    [](const ::testing::TestParamInfo<AlignmentCase>& info) { return info.param.name; });

TEST_F(FontTest, SpacesAndEmptyTextDrawNothing) {
  CFont font(kTestFont, 30);
  // A space advances the pen but leaves no ink.
  DrawRed(font, "   ", CFont::kEncoding8Bit, 100, 500, 0);
  EXPECT_TRUE(scene.InkBox().Empty());
  DrawRed(font, "", CFont::kEncoding8Bit, 100, 500, 0);
  EXPECT_TRUE(scene.InkBox().Empty());
}

struct BrokenFontCase {
  const char* name;
  const char* contents;  // null: no file at all
  const char* message;
};

class BrokenFontTest : public FontTest, public ::testing::WithParamInterface<BrokenFontCase> {};

TEST_P(BrokenFontTest, MeasuresZeroAndDrawsNothingAfterItsMessage) {
  const char* name = "data/font/Broken.ttf";
  if (GetParam().contents != nullptr) {
    scene.WriteResource(name, GetParam().contents);
  }
  ::testing::internal::CaptureStdout();
  CFont font(name, 30);
  const std::string output = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(std::string::npos, output.find(GetParam().message)) << output;
  EXPECT_NE(std::string::npos, output.find(scene.resources.File(name))) << output;
  // A font that failed to load still answers calls: a width of zero, and a centred draw that
  // leaves no ink.
  EXPECT_FALSE(font.IsLoaded());
  EXPECT_EQ(0, font.TextWidth("Chess", CFont::kEncoding8Bit));
  DrawRed(font, "Chess", CFont::kEncoding8Bit, 100, 500, CFont::kAlignCenterX);
  EXPECT_TRUE(scene.InkBox().Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFontTest,
    ::testing::Values(BrokenFontCase{"Missing", nullptr, "Font initialize error #1\n"},
                      BrokenFontCase{"NotAFont", "<html>not a font</html>",
                                     "Unknown file format error\n"},
                      BrokenFontCase{"Empty", "", "Unknown file format error\n"}),
    [](const ::testing::TestParamInfo<BrokenFontCase>& info) { return info.param.name; });

TEST_F(FontTest, TheGameFontsLoadFromTheFontFolder) {
  // Puts DejaVu files under the game fonts' file names, so that each game font must load and
  // measure "12:34" wider than zero at its own size.
  scene.CopyResource(kDejaVuSerif, kFontTimcyr15.file);
  scene.CopyResource(kDejaVuSans, kFontGabriola30.file);
  scene.CopyResource(kDejaVuSans, kFontTerminator14.file);
  for (const GameFont& game :
       {kFontTimcyr15, kFontGabriola30, kFontTerminator14, kFontTerminator18}) {
    CFont font(game.file, game.size);
    EXPECT_TRUE(font.IsLoaded()) << game.file;
    EXPECT_EQ(game.size, font.GetFontSize());
    EXPECT_GT(font.TextWidth("12:34", CFont::kEncoding8Bit), 0) << game.file;
  }
}

}  // namespace
