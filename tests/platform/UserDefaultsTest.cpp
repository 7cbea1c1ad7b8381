/*
 * Exercises UserDefaults, a store of string and bool values kept in an XML file. Values set
 * through one instance must come back from a fresh instance built on the same path. A file that is
 * damaged, hostile or cut short is moved aside as path.bad, and the store starts from what it can
 * still trust. Each test gets its own TemporaryFolder, so m_path names a file no other test sees.
 * Standard output is captured wherever the store reports a problem, and checked to be empty where
 * nothing should go wrong.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>

#include "HostileXml.h"
#include "platform/Folders.h"
#include "platform/TemporaryFolder.h"
#include "platform/UserDefaults.h"

namespace {

class UserDefaultsTest : public testing::Test {
 protected:
  TemporaryFolder m_folder;
  // Members are built in declaration order, so m_folder exists before File is called on it;
  // swapping these two lines would break that.
  std::string m_path = m_folder.File(kUserDefaultsFileName);
};

TEST_F(UserDefaultsTest, ValuesSurviveARestart) {
  {
    UserDefaults defaults(m_path);
    EXPECT_FALSE(defaults.Contains("OneFBInvite"));
    // An absent key gives back the fallback, here true.
    EXPECT_TRUE(defaults.GetBool("OneFBInvite", true));
    defaults.SetBool("OneFBInvite", false);
    defaults.SetBool("SubscriptionNewsTolvane", true);
    defaults.SetString("odd text", "a <b> & \"c\"\nline two");
    // An empty string is kept as a value of its own and differs from absence (checked below with
    // the fallback "absent").
    defaults.SetString("empty", "");
    defaults.SetString("gone", "soon");
    defaults.Remove("gone");
  }
  UserDefaults reread(m_path);
  EXPECT_TRUE(reread.Contains("OneFBInvite"));
  EXPECT_FALSE(reread.GetBool("OneFBInvite", true));
  EXPECT_TRUE(reread.GetBool("SubscriptionNewsTolvane", false));
  EXPECT_EQ(reread.GetString("odd text", ""), "a <b> & \"c\"\nline two");
  EXPECT_TRUE(reread.Contains("empty"));
  EXPECT_EQ(reread.GetString("empty", "absent"), "");
  EXPECT_FALSE(reread.Contains("gone"));
}

struct RoundTripCase {
  const char* title;
  std::string key;
  std::string value;
};

// Lets gtest print a case by its title rather than by its bytes in failure messages.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
  *out << c.title;
}

class UserDefaultsRoundTrip : public UserDefaultsTest,
                              public testing::WithParamInterface<RoundTripCase> {};

// The parser trims and condenses the white space of an element's text; nothing a value holds
// may change between saving and reading.
TEST_P(UserDefaultsRoundTrip, EveryValueComesBackExactly) {
  const RoundTripCase& c = GetParam();
  {
    UserDefaults defaults(m_path);
    defaults.SetString(c.key, c.value);
    // A key written after the tested one checks that an odd value does not spoil the elements that
    // follow it in the file.
    defaults.SetBool("after", true);
  }
  // Reading must print nothing; any line here would mean the saved file was refused.
  testing::internal::CaptureStdout();
  const UserDefaults reread(m_path);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(reread.Contains(c.key));
  EXPECT_EQ(reread.GetString(c.key, "absent"), c.value);
  EXPECT_TRUE(reread.GetBool("after", false));
}

// Titles become the test names, so each must be a valid gtest identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, UserDefaultsRoundTrip,
    testing::Values(RoundTripCase{"LeadingSpaces", "k", "  value"},
                    RoundTripCase{"TrailingSpaces", "k", "value  "},
                    RoundTripCase{"DoubledSpaces", "k", "two  spaces   three"},
                    RoundTripCase{"OnlySpaces", "k", "   "}, RoundTripCase{"Empty", "k", ""},
                    RoundTripCase{"TabsAndLineBreaks", "k", "\ta\r\nb\n\n\tc\r"},
                    RoundTripCase{"Markup", "k", "a <b> & \"c\" 'd' ]]> <!-- -->"},
                    RoundTripCase{"TextThatLooksLikeReferences", "k", "&amp; &#x41; &#65; &lt"},
                    RoundTripCase{"Delete", "k", "a\x7F"},
                    RoundTripCase{"BeyondAscii", "k", "caf\xC3\xA9 \xE2\x99\x9E \xF0\x9F\x98\x80"},
                    RoundTripCase{"KeyWithSpacesAndMarkup", " a  <key> & \"x\" ", "1"}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.title; });

// Earlier versions kept each value as the element's text.
TEST_F(UserDefaultsTest, AFileOfAnEarlierVersionIsRead) {
  // In this format the value is the element's text. An element with no text, such as key "none",
  // reads as the empty string rather than as absent.
  std::ofstream(m_path) << "<UserDefaults>\n    <value key=\"OneFBInvite\">0</value>\n"
                           "    <value key=\"hash\">ab12</value>\n    <value key=\"none\" />\n"
                           "</UserDefaults>\n";
  const UserDefaults defaults(m_path);
  EXPECT_FALSE(defaults.GetBool("OneFBInvite", true));
  EXPECT_EQ(defaults.GetString("hash", ""), "ab12");
  EXPECT_EQ(defaults.GetString("none", "absent"), "");
}

// The file holds UTF-8 text only, without the control characters that XML cannot carry; a
// value it could not give back, or that would get the whole file refused at the next start,
// is refused at once, and what was stored stays.
TEST_F(UserDefaultsTest, TextThatIsNotUtf8OrHoldsControlCharactersIsRefusedAndTheStoredValueStays) {
  using namespace std::string_literals;
  UserDefaults defaults(m_path);
  defaults.SetString("k", "kept");
  // The s literals keep the embedded NUL; "a\0b" as a plain C string would end after "a". The six
  // pairs are: a cut lead byte, a NUL in a value, an overlong key, a NUL in a key, control
  // characters in a value, and a control character as the key.
  for (const auto& [key, value] :
       {std::pair{"k"s, "cut \xE5"s}, std::pair{"k"s, "a\0b"s}, std::pair{"\xC0\xAF"s, "v"s},
        std::pair{"a\0b"s, "v"s}, std::pair{"k"s, "\x01\x08\x1B\x1F"s}, std::pair{"\x1B"s, "v"s}}) {
    testing::internal::CaptureStdout();
    defaults.SetString(key, value);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "user defaults: a key or value that is not UTF-8 text without control characters "
              "cannot be kept; nothing changes\n");
  }
  testing::internal::CaptureStdout();
  const UserDefaults reread(m_path);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(reread.GetString("k", ""), "kept");
  // Proves that the key "a\0b" was not stored cut down to "a".
  EXPECT_FALSE(reread.Contains("a"));
  // No .bad file means the saved file still reads cleanly after all the refusals.
  EXPECT_FALSE(std::filesystem::exists(m_path + ".bad"));
}

// Each refused with a line and set aside; the user defaults start empty.
TEST_F(UserDefaultsTest, AHostileFileIsSetAsideAndTheDefaultsStartEmpty) {
  for (const HostileXml& hostile : HostileXmlTexts("UserDefaults", std::size_t{1} << 20)) {
    SCOPED_TRACE(hostile.title);
    // Binary mode writes the hostile bytes unchanged, and trunc makes each text replace the one
    // before it.
    std::ofstream(m_path, std::ios::binary | std::ios::trunc) << hostile.text;
    testing::internal::CaptureStdout();
    const UserDefaults defaults(m_path);
    const std::string output = testing::internal::GetCapturedStdout();
    // find equals 0 only when the message begins with the path.
    EXPECT_EQ(output.find(m_path + " cannot be read ("), 0u) << output;
    EXPECT_FALSE(defaults.Contains("a"));
    EXPECT_TRUE(std::filesystem::exists(m_path + ".bad"));
  }
}

// "yes" is not a bool, so GetBool returns whichever fallback it is given; checking both fallbacks
// proves the stored text is ignored.
TEST_F(UserDefaultsTest, TextThatIsNoBoolReadsAsAbsent) {
  UserDefaults defaults(m_path);
  defaults.SetString("flag", "yes");
  EXPECT_TRUE(defaults.GetBool("flag", true));
  EXPECT_FALSE(defaults.GetBool("flag", false));
}

TEST_F(UserDefaultsTest, ADamagedFileIsSetAsideAndReadAsEmpty) {
  // Four forms of damage: an unclosed element, an empty file, the wrong root element, and
  // malformed UTF-8 inside a comment.
  for (const char* damaged :
       {"<UserDefaults><value key=\"a\">1</val", "", "<Other/>",
        "<UserDefaults><value key=\"a\" text=\"1\" /><!-- \x80 --></UserDefaults>"}) {
    std::ofstream(m_path) << damaged;
    testing::internal::CaptureStdout();
    UserDefaults defaults(m_path);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find(m_path), std::string::npos) << output;
    EXPECT_FALSE(defaults.Contains("a")) << damaged;
    // The damaged file no longer exists under its own name; it has been moved to the .bad name.
    EXPECT_FALSE(std::filesystem::exists(m_path)) << damaged;
    EXPECT_TRUE(std::filesystem::exists(m_path + ".bad")) << damaged;
  }
}

// Whatever length of the file survives, the values of the last whole save come back.
TEST_F(UserDefaultsTest, AFileCutAtAnyByteGivesBackTheLastGoodSave) {
  {
    UserDefaults defaults(m_path);
    defaults.SetBool("OneFBInvite", true);
    defaults.SetBool("SubscriptionNewsTolvane", false);
    defaults.SetString("later", "text & more");
  }
  // earlier is the first whole save. The one-line temporary below changes a single value, and the
  // save before it is kept as .bak.
  const std::string earlier = m_folder.Read(kUserDefaultsFileName);
  UserDefaults(m_path).SetBool("OneFBInvite", false);
  const std::string later = m_folder.Read(kUserDefaultsFileName);
  ASSERT_EQ(m_folder.Read(std::string(kUserDefaultsFileName) + ".bak"), earlier);

  for (std::size_t cut = 0; cut < later.size(); ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    m_folder.Write(kUserDefaultsFileName, later.substr(0, cut));
    testing::internal::CaptureStdout();
    const UserDefaults defaults(m_path);
    const std::string output = testing::internal::GetCapturedStdout();
    // whole is true when the cut lost only trailing blanks and line ends. For example, a file
    // ending "</UserDefaults>\n" cut one byte short still counts as whole and must read as the
    // later save.
    const bool whole = later.find_first_not_of(" \r\n", cut) == std::string::npos;
    // A whole file gives the later value, false; any other cut falls back to the earlier save,
    // where the value was true.
    EXPECT_EQ(defaults.GetBool("OneFBInvite", !whole), !whole) << output;
    EXPECT_FALSE(defaults.GetBool("SubscriptionNewsTolvane", true));
    EXPECT_EQ(defaults.GetString("later", ""), "text & more");
    // When the cut file is refused, the earlier save is back under the file's name.
    EXPECT_EQ(m_folder.Read(kUserDefaultsFileName), whole ? later.substr(0, cut) : earlier);
  }
}

TEST_F(UserDefaultsTest, AValueWithoutKeyIsSkipped) {
  std::ofstream(m_path) << "<UserDefaults><value>1</value><value key=\"k\">1</value>"
                           "</UserDefaults>";
  testing::internal::CaptureStdout();
  UserDefaults defaults(m_path);
  // The output is captured only to keep it out of the log; whether a line is printed here is not
  // checked.
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(defaults.GetBool("k", false));
}

TEST_F(UserDefaultsTest, WithoutAPathValuesStayInMemory) {
  // With an empty path the store still answers from memory.
  UserDefaults defaults("");
  defaults.SetBool("k", true);
  EXPECT_TRUE(defaults.GetBool("k", false));
}

TEST_F(UserDefaultsTest, StandardDefaultsFollowTheDocumentsFolder) {
  TemporaryFolder other;
  SetDocumentsFolder(m_folder.Path());
  StandardUserDefaults().SetBool("OneFBInvite", false);
  // The standard store lives at kUserDefaultsFileName inside the documents folder set above.
  EXPECT_EQ(StandardUserDefaults().Path(), m_path);
  SetDocumentsFolder(other.Path());
  EXPECT_FALSE(StandardUserDefaults().Contains("OneFBInvite"));
  SetDocumentsFolder(m_folder.Path());
  // Switching back rereads the value saved in the first folder.
  EXPECT_FALSE(StandardUserDefaults().GetBool("OneFBInvite", true));
  // Clears the documents folder so that it does not stay pointed at this test's folders
  // afterwards.
  SetDocumentsFolder("");
}

}  // namespace
