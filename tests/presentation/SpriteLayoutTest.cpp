/*
 * Tests reading of a sprite folder's "shiftCenter.xml" into a SpriteLayout: the first image's
 * shift, whether a second image exists, and the second shift, for a given language. The
 * parameterised cases write one file each (or none), call ReadSpriteLayout with stdout captured,
 * and compare both the shifts and the console line. The second test runs a set of hostile and
 * oversized texts through the same reader and checks that each is refused with the centred default
 * and that the file is left untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../platform/HostileXml.h"
#include "engine/SpriteLayout.h"
#include "platform/TemporaryFolder.h"

namespace {

// One file case: the language passed to the reader, the file text, the expected shifts, and the
// text that must appear on the console.
struct LayoutCase {
  const char* name;
  const char* language;
  const char* file;  // null: no file
  float firstX, firstY;
  bool hasSecond;
  float secondX, secondY;
  const char* message;  // expected on the console, or empty
};

class SpriteLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SpriteLayoutTest, ReadsTheShiftsOfTheLanguagesImages) {
  const LayoutCase& c = GetParam();
  TemporaryFolder folder;
  const std::string path = folder.File("shiftCenter.xml");
  // A null text writes no file, which is how the "Missing" case reaches the "cannot be opened"
  // path.
  if (c.file != nullptr) {
    std::ofstream(path) << c.file;
  }
  ::testing::internal::CaptureStdout();
  const SpriteLayout layout = ReadSpriteLayout(path, c.language);
  const std::string output = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(c.firstX, layout.firstShift.x);
  EXPECT_EQ(c.firstY, layout.firstShift.y);
  EXPECT_EQ(c.hasSecond, layout.hasSecondImage);
  EXPECT_EQ(c.secondX, layout.secondShift.x);
  EXPECT_EQ(c.secondY, layout.secondShift.y);
  // An empty expected message means the reader must print nothing; otherwise the line must hold
  // both the message and the file's path.
  if (c.message[0] == '\0') {
    EXPECT_EQ("", output);
  } else {
    EXPECT_NE(std::string::npos, output.find(c.message)) << output;
    EXPECT_NE(std::string::npos, output.find(path)) << output;
  }
}

// Expected values come from the cases below: in "LaterEntryOverrides" the second "_1.png" entry
// sets only shiftX, so x becomes 5 and y keeps 2. In "OtherLanguageIgnored" the "en" entry gives
// the first shift and the "ru" second image does not count. In "TwoRoots" the second root's image
// is not used because the whole file is refused. In "CutInsideAUtf8Sequence" the text before the
// cut byte is 38 + 11 + 6 + 1 + 6 = 62 bytes, hence offset 62.
INSTANTIATE_TEST_SUITE_P(
    Files, SpriteLayoutTest,
    ::testing::Values(
        LayoutCase{"TwoImages", "",
                   "<imageSize><image name=\"_1.png\" shiftX=\"100\" shiftY=\"200\"/>"
                   "<image name=\"_2.png\" shiftX=\"-5\" shiftY=\"-7\"/></imageSize>",
                   100, 200, true, -5, -7, ""},
        LayoutCase{"OneImage", "",
                   "<imageSize><image name=\"_1.png\" shiftX=\"3\" shiftY=\"4\"/>"
                   "</imageSize>",
                   3, 4, false, 0, 0, ""},
        LayoutCase{"OtherLanguageIgnored", "en",
                   "<imageSize><image name=\"_1.png\" shiftX=\"9\" shiftY=\"9\"/>"
                   "<image name=\"en_1.png\" shiftX=\"1\" shiftY=\"2\"/>"
                   "<image name=\"ru_2.png\" shiftX=\"9\" shiftY=\"9\"/></imageSize>",
                   1, 2, false, 0, 0, ""},
        LayoutCase{"LaterEntryOverrides", "",
                   "<imageSize><image name=\"_1.png\" shiftX=\"1\" shiftY=\"2\"/>"
                   "<image name=\"_1.png\" shiftX=\"5\"/></imageSize>",
                   5, 2, false, 0, 0, ""},
        LayoutCase{"UnnamedAndNonNumericIgnored", "",
                   "<imageSize><image shiftX=\"9\" shiftY=\"9\"/>"
                   "<image name=\"_1.png\" shiftX=\"left\" shiftY=\"12\"/></imageSize>",
                   0, 12, false, 0, 0, ""},
        LayoutCase{"TwoRoots", "",
                   "<imageSize/><imageSize><image name=\"_1.png\" shiftX=\"9\"/></imageSize>", 0, 0,
                   false, 0, 0, "cannot be read (junk after document element, line 1)"},
        LayoutCase{"Missing", "", nullptr, 0, 0, false, 0, 0, "cannot be opened"},
        LayoutCase{"NoImageSize", "", "<images><image name=\"_1.png\" shiftX=\"9\"/></images>", 0,
                   0, false, 0, 0, "no \"imageSize\""},
        LayoutCase{"Malformed", "", "<imageSize><image name=\"_1.png\" shiftX=\"9\"", 0, 0, false,
                   0, 0, "cannot be read (unclosed token, line 1)"},
        LayoutCase{"Empty", "", "", 0, 0, false, 0, 0, "cannot be read (empty)"},
        LayoutCase{"CutInsideAUtf8Sequence", "",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><imageSize><image name=\"\xE5", 0, 0,
                   false, 0, 0, "cannot be read (malformed UTF-8 at byte offset 62"},
        LayoutCase{"WholeButNoUtf8Text", "",
                   "<imageSize><image name=\"_1.png\" shiftX=\"9\" shiftY=\"9\"/></imageSize>"
                   "<!-- \xFF -->",
                   0, 0, false, 0, 0, "malformed UTF-8"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// Each hostile text, as large as a layout may be, gives the centred layout with a line, and
// stays where it is: the game never writes its resources, which may be read-only.
TEST(SpriteLayout, AHostileOrOversizedFileIsRefusedLeftInPlaceAndTheImagesCentred) {
  // 16 * 1024 = 16384 bytes is the size the hostile texts are built to; the added "TooLarge" text
  // goes past it with 20000 spaces alone.
  std::vector<HostileXml> texts = HostileXmlTexts("imageSize", 16 * 1024);
  texts.push_back({"TooLarge", "<imageSize>" + std::string(20000, ' ') +
                                   "<image name=\"_1.png\" shiftX=\"9\"/></imageSize>"});
  for (const HostileXml& text : texts) {
    SCOPED_TRACE(text.title);
    TemporaryFolder folder;
    // A fresh folder per text, so a refused file from one case cannot affect the next.
    const std::string path = folder.Write("shiftCenter.xml", text.text);
    ::testing::internal::CaptureStdout();
    const SpriteLayout layout = ReadSpriteLayout(path, "");
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(0, layout.firstShift.x);
    EXPECT_FALSE(layout.hasSecondImage);
    EXPECT_NE(std::string::npos, output.find(path + " cannot be read (")) << output;
    EXPECT_NE(std::string::npos, output.find("; the images are centred\n")) << output;
    // A refused file is neither renamed nor copied aside: no ".bad" name in the message and no
    // such file beside it.
    EXPECT_EQ(std::string::npos, output.find(".bad")) << output;
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
  }
}

}  // namespace
