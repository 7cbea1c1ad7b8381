#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/TemporaryFolder.h"
#include "platform/XmlFiles.h"

namespace {

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) {
    repeated += text;
  }
  return repeated;
}

struct NestingCase {
  const char* title;
  std::string text;
  bool loads;  // else refused and set aside
};

void PrintTo(const NestingCase& c, std::ostream* out) {
  *out << c.title;
}

class XmlFileNesting : public testing::TestWithParam<NestingCase> {};

// Deep nesting would overflow the stack of the recursive parser; tags that only look nested
// (in comments, CDATA sections or quoted values) are no nesting.
TEST_P(XmlFileNesting, DeepNestingIsRefusedBeforeParsing) {
  const NestingCase& c = GetParam();
  const TemporaryFolder folder;
  const std::string path = folder.File("file.xml");
  std::ofstream(path, std::ios::binary) << c.text;

  TiXmlDocument document;
  testing::internal::CaptureStdout();
  const TiXmlElement* root = LoadXmlFile(document, path, "Root", "carrying on");
  const std::string output = testing::internal::GetCapturedStdout();

  EXPECT_EQ(root != nullptr, c.loads) << output;
  EXPECT_EQ(std::filesystem::exists(path + ".bad"), !c.loads);
}

INSTANTIATE_TEST_SUITE_P(
    Table, XmlFileNesting,
    testing::Values(
        NestingCase{"Flat", "<Root a=\"1\"><b/><c x='2'></c></Root>", true},
        NestingCase{"FiftyDeep", "<Root>" + Repeat("<a>", 50) + Repeat("</a>", 50) + "</Root>",
                    true},
        NestingCase{"TagsInAComment", "<Root><!--" + Repeat("<a>", 500) + "--></Root>", true},
        NestingCase{"TagsInCData", "<Root><![CDATA[" + Repeat("<a>", 500) + "]]></Root>", true},
        NestingCase{"TagsInQuotes", "<Root v=\"" + Repeat("<a>", 500) + "\" />", true},
        NestingCase{"ManyEmptySiblings", "<Root>" + Repeat("<a/>", 500) + "</Root>", true},
        NestingCase{"DeepestUnclosed", "<Root>" + Repeat("<a>", 200000), false},
        NestingCase{"DeepAndClosed",
                    "<Root>" + Repeat("<a>", 200000) + Repeat("</a>", 200000) + "</Root>", false},
        NestingCase{"StrayEndTagsFirst",
                    Repeat("</x>", 1000) + "<Root>" + Repeat("<a>", 200000) + "</Root>", false}),
    [](const testing::TestParamInfo<NestingCase>& info) { return info.param.title; });

std::string Attributes(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += " a" + std::to_string(i) + "=\"1\"";
  }
  return text;
}

struct RefusalCase {
  const char* title;
  std::string text;
  const char* reason;  // in the message's parentheses; null when the file loads
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.title;
}

class XmlFileRefusals : public testing::TestWithParam<RefusalCase> {};

// What is wrong is said plainly, and a file whose shape would cost the parser minutes (it
// compares every attribute with those before it) is refused before parsing.
TEST_P(XmlFileRefusals, AFileThatIsNoFileOfOursSaysWhatIsWrong) {
  const RefusalCase& c = GetParam();
  const TemporaryFolder folder;
  const std::string path = folder.Write("file.xml", c.text);

  TiXmlDocument document;
  testing::internal::CaptureStdout();
  const TiXmlElement* root = LoadXmlFile(document, path, "Root", "carrying on");
  const std::string output = testing::internal::GetCapturedStdout();

  if (c.reason == nullptr) {
    EXPECT_NE(root, nullptr) << output;
    EXPECT_EQ(output, "");
    return;
  }
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(output.substr(0, output.find('\n')),
            path + " cannot be read (" + c.reason + "); carrying on")
      << output;
  EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, XmlFileRefusals,
    testing::Values(
        RefusalCase{"RandomBytes", std::string("<\x9c\x00\x11<<\xfe\x05<a<b\x7f", 13), "not XML"},
        RefusalCase{"ControlCharacterInAValue", "<Root a=\"\x01\" />", "not XML"},
        RefusalCase{"TextBeforeTheFirstTag", "SoundFX=0\n<Root/>", "not XML"},
        RefusalCase{"Empty", "", "empty"}, RefusalCase{"OnlyBlanks", " \r\n\t ", "empty"},
        RefusalCase{"ByteOrderMarkAndBlanksFirst", "\xEF\xBB\xBF \n<Root a=\"1\"/>", nullptr},
        RefusalCase{"ThirtyTwoAttributes", "<Root" + Attributes(32) + " />", nullptr},
        RefusalCase{"ThirtyThreeAttributes", "<Root" + Attributes(33) + " />",
                    "an element with more than 32 attributes"},
        RefusalCase{"EqualsSignsInQuotesAreNoAttributes",
                    "<Root a=\"" + std::string(100, '=') + "\" />", nullptr},
        // 4.9 MB, far below the size limit: minutes of parsing before it was refused.
        RefusalCase{"ThreeHundredThousandAttributes", "<Root" + Attributes(300000) + "/>",
                    "an element with more than 32 attributes"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.title; });

// Something other than a file under the file's name: a folder would be read as a file of
// absurd length, a pipe would block the program. Both are reported and left alone.
TEST(XmlFiles, AFolderOrAPipeInPlaceOfTheFileIsReportedAndLeftAlone) {
  const TemporaryFolder folder;
  const std::string asFolder = folder.File("folder.xml");
  const std::string asPipe = folder.File("pipe.xml");
  std::filesystem::create_directory(asFolder);
  ASSERT_EQ(mkfifo(asPipe.c_str(), 0600), 0);
  for (const std::string& path : {asFolder, asPipe}) {
    SCOPED_TRACE(path);
    TiXmlDocument document;
    testing::internal::CaptureStdout();
    const TiXmlElement* root = LoadXmlFile(document, path, "Root", "carrying on");
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(root, nullptr);
    EXPECT_NE(output.find(path + " cannot be opened"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
  }
}

TEST(XmlFiles, AHugeFileIsRefusedUnreadAndSetAside) {
  const TemporaryFolder folder;
  const std::string path = folder.Write("huge.xml", "<Root/>");
  std::filesystem::resize_file(path, std::uintmax_t{64} << 20);  // sparse: costs no disk
  TiXmlDocument document;
  testing::internal::CaptureStdout();
  const TiXmlElement* root = LoadXmlFile(document, path, "Root", "carrying on");
  const std::string output = testing::internal::GetCapturedStdout();

  EXPECT_EQ(root, nullptr);
  EXPECT_NE(output.find(path + " cannot be read"), std::string::npos) << output;
  EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
}

TEST(XmlFiles, AFileLargerThanItsWriterMakesIsRefusedUnreadAndSetAside) {
  const TemporaryFolder folder;
  const std::string path = folder.Write("file.xml", "<Root a=\"12345\"/>");
  TiXmlDocument document;
  TiXmlDocument again;
  testing::internal::CaptureStdout();
  const TiXmlElement* atLimit = LoadXmlFile(document, path, "Root", "carrying on", 17);
  const TiXmlElement* aboveLimit = LoadXmlFile(again, path, "Root", "carrying on", 16);
  const std::string output = testing::internal::GetCapturedStdout();

  EXPECT_NE(atLimit, nullptr);
  EXPECT_EQ(aboveLimit, nullptr);
  EXPECT_NE(output.find(path + " cannot be read (17 bytes, more than the 16 the game writes)"),
            std::string::npos)
      << output;
  EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
}

TEST(XmlFiles, AMissingFileIsQuietlyNothing) {
  const TemporaryFolder folder;
  TiXmlDocument document;
  testing::internal::CaptureStdout();
  EXPECT_EQ(LoadXmlFile(document, folder.File("none.xml"), "Root", "carrying on"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
