#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "HostileXml.h"
#include "platform/TemporaryFolder.h"
#include "platform/XmlFiles.h"

namespace {

// The largest file the reader is told its writer makes: far above every file here but the
// huge one.
constexpr std::uintmax_t kLargestFile = 16 * 1024 * 1024;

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

// Deep nesting would overflow the stack of TinyXML's recursive parser; tags that only look
// nested (in comments, CDATA sections or escaped in quoted values) are no nesting.
TEST_P(XmlFileNesting, DeepNestingIsRefused) {
  const NestingCase& c = GetParam();
  const TemporaryFolder folder;
  const std::string path = folder.File("file.xml");
  std::ofstream(path, std::ios::binary) << c.text;

  TiXmlDocument document;
  testing::internal::CaptureStdout();
  const TiXmlElement* root = LoadXmlFile(document, path, "Root", "carrying on", kLargestFile);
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
        NestingCase{"TagsInQuotes", "<Root v=\"" + Repeat("&lt;a>", 500) + "\" />", true},
        NestingCase{"AHundredDeep", "<Root>" + Repeat("<a>", 99) + Repeat("</a>", 99) + "</Root>",
                    true},
        NestingCase{"AHundredAndOneDeep",
                    "<Root>" + Repeat("<a>", 100) + Repeat("</a>", 100) + "</Root>", false},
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

// What is wrong is said plainly, and a file whose shape would cost minutes (TinyXML compares
// every attribute with those before it) is refused.
TEST_P(XmlFileRefusals, AFileThatIsNoFileOfOursSaysWhatIsWrong) {
  const RefusalCase& c = GetParam();
  const TemporaryFolder folder;
  const std::string path = folder.Write("file.xml", c.text);

  TiXmlDocument document;
  testing::internal::CaptureStdout();
  const TiXmlElement* root = LoadXmlFile(document, path, "Root", "carrying on", kLargestFile);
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
        RefusalCase{"RandomBytes", std::string("<\x9c\x00\x11<<\xfe\x05<a<b\x7f", 13),
                    "malformed UTF-8 at byte offset 1: a continuation byte without a lead byte"},
        RefusalCase{"ControlCharacterInAValue", "<Root a=\"\x01\" />",
                    "not well-formed (invalid token), line 1"},
        RefusalCase{"TextBeforeTheFirstTag", "SoundFX=0\n<Root/>",
                    "not well-formed (invalid token), line 1"},
        RefusalCase{"TextAfterTheRoot", "<Root/>SoundFX=0",
                    "not well-formed (invalid token), line 1"},
        RefusalCase{"AnUndefinedEntity", "<Root a=\"&nbsp;\"/>", "undefined entity, line 1"},
        RefusalCase{"ADocumentType", "<!DOCTYPE Root><Root/>", "a document type declaration"},
        RefusalCase{"BlanksBeforeTheDeclaration", "\r\n  <?xml version=\"1.0\"?><Root/>", nullptr},
        RefusalCase{"AnElementTooMany", "<Root>" + Repeat("<a/>", 20000) + "</Root>",
                    "more than 20000 elements, texts, comments or instructions"},
        RefusalCase{"ACommentTooMany", "<Root>" + Repeat("<!---->", 19999) + "<a/></Root>",
                    "more than 20000 elements, texts, comments or instructions"},
        RefusalCase{"ATextTooMany", "<Root>" + Repeat("<![CDATA[x]]>x", 10000) + "</Root>",
                    "more than 20000 elements, texts, comments or instructions"},
        RefusalCase{"AsManyTextsAsAllowed",
                    "<Root>" + Repeat("<![CDATA[x]]>x", 9999) + "<![CDATA[x]]></Root>", nullptr},
        RefusalCase{"AsManyNodesAsAllowed", "<Root>" + Repeat("<a/><!---->", 9999) + "<a/></Root>",
                    nullptr},
        RefusalCase{"ALongText", "<Root>" + std::string(1 << 20, 'x') + "</Root>", nullptr},
        RefusalCase{"ALongComment", "<Root><!--" + std::string(1 << 17, 'x') + "--></Root>",
                    "a piece of markup longer than 64 KB, line 1"},
        RefusalCase{"Empty", "", "empty"}, RefusalCase{"OnlyBlanks", " \r\n\t ", "empty"},
        RefusalCase{"ASequenceCutByTheEnd", "<?xml version=\"1.0\"?><Root a=\"\xE5",
                    "malformed UTF-8 at byte offset 30: a sequence cut short by the end of the "
                    "text"},
        RefusalCase{"ByteOrderMarkAndBlanksFirst", "\xEF\xBB\xBF \n<Root a=\"1\"/>", nullptr},
        RefusalCase{"ThirtyTwoAttributes", "<Root" + Attributes(32) + " />", nullptr},
        RefusalCase{"ThirtyThreeAttributes", "<Root" + Attributes(33) + " />",
                    "an element with more than 32 attributes"},
        RefusalCase{"EqualsSignsInQuotesAreNoAttributes",
                    "<Root a=\"" + std::string(100, '=') + "\" />", nullptr},
        // 4.9 MB, far below the size limit: minutes of parsing before it was refused.
        RefusalCase{"ThreeHundredThousandAttributes", "<Root" + Attributes(300000) + "/>",
                    "a piece of markup longer than 64 KB, line 1"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.title; });

struct Utf8Case {
  const char* title;
  std::string text;
  const char* why;  // what ParseXmlText says, or null when the text parses
};

void PrintTo(const Utf8Case& c, std::ostream* out) {
  *out << c.title;
}

class XmlTextUtf8 : public testing::TestWithParam<Utf8Case> {};

// The parser steps over a whole UTF-8 sequence at once: one cut short by the end of the text
// made it read past the terminating NUL. Every UTF-8 text is refused unless what is read of it
// is well-formed, with the byte that is not named, and so is a character reference that
// stands for malformed UTF-8, which would otherwise be written into the next file and get that
// file refused.
TEST_P(XmlTextUtf8, OnlyWellFormedUtf8IsParsed) {
  const Utf8Case& c = GetParam();
  const std::string text(c.text);  // a buffer of its own that ends with the NUL
  TiXmlDocument document;
  std::string why;
  const bool parsed = ParseXmlText(document, text, why);
  if (c.why == nullptr) {
    EXPECT_TRUE(parsed) << why;
  } else {
    EXPECT_FALSE(parsed);
    EXPECT_EQ(why, c.why);
  }
}

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

INSTANTIATE_TEST_SUITE_P(
    Table, XmlTextUtf8,
    testing::Values(
        Utf8Case{"AttributeCutByTheEnd", "<?xml version=\"1.0\"?><a b=\"\xE5",
                 "malformed UTF-8 at byte offset 27: a sequence cut short by the end of the text"},
        Utf8Case{"FeedBodyCutByTheEnd", "<?xml><rs v=\"\xC0\xF4i",
                 "not well-formed (invalid token), line 1"},
        Utf8Case{"FourByteLeadAtTheEnd", std::string(kDeclaration) + "<a>x\xF4",
                 "malformed UTF-8 at byte offset 42: a sequence cut short by the end of the text"},
        Utf8Case{"TextCutByTheEnd", std::string(kDeclaration) + "<a>\xF0\x9F\x98",
                 "malformed UTF-8 at byte offset 41: a sequence cut short by the end of the text"},
        Utf8Case{"CutByAQuote", "<a b=\"\xE5\xA5\"/>",
                 "malformed UTF-8 at byte offset 6: a sequence cut short"},
        Utf8Case{"StrayContinuationByte", "<a>\x80</a>",
                 "malformed UTF-8 at byte offset 3: a continuation byte without a lead byte"},
        Utf8Case{"OverlongTwoBytes", "<a>\xC0\xAF</a>",
                 "malformed UTF-8 at byte offset 3: an overlong encoding"},
        Utf8Case{"OverlongThreeBytes", "<a>\xE0\x80\xAF</a>",
                 "malformed UTF-8 at byte offset 3: an overlong encoding"},
        Utf8Case{"OverlongFourBytes", "<a>\xF0\x8F\xBF\xBF</a>",
                 "malformed UTF-8 at byte offset 3: an overlong encoding"},
        Utf8Case{"Surrogate", "<a>\xED\xA0\x80</a>",
                 "malformed UTF-8 at byte offset 3: a UTF-16 surrogate"},
        Utf8Case{"AboveTheLastCodePoint", "<a>\xF4\x90\x80\x80</a>",
                 "malformed UTF-8 at byte offset 3: a code point above U+10FFFF"},
        Utf8Case{"LeadByteOfNoCodePoint", "<a>\xF5\x80\x80\x80</a>",
                 "malformed UTF-8 at byte offset 3: a code point above U+10FFFF"},
        Utf8Case{"ByteNeverUsed", "<a>\xFF</a>",
                 "malformed UTF-8 at byte offset 3: a byte that UTF-8 never uses"},
        Utf8Case{"InAComment", "<a/><!-- \xE9 -->",
                 "malformed UTF-8 at byte offset 9: a sequence cut short"},
        Utf8Case{"ReferenceToASurrogate",
                 std::string(kDeclaration) + "<a>\n<b c=\"&#xD800;\"/></a>",
                 "reference to invalid character number, line 2"},
        Utf8Case{"ReferenceAboveTheLastCodePoint", std::string(kDeclaration) + "<a>&#x110000;</a>",
                 "reference to invalid character number, line 1"},
        Utf8Case{"ReferenceToAControlCharacter", "<a b=\"&#x1F;\"/>",
                 "reference to invalid character number, line 1"},
        Utf8Case{"ReferenceToACodePointOfTwoBytes", "<a>caf&#xE9;</a>", nullptr},
        Utf8Case{"EveryBoundaryOfTheWellFormed",
                 std::string(kDeclaration) +
                     "<a b=\"\xC2\x80 \xDF\xBF \xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 "
                     "\xEF\xBF\xBD \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF\">caf\xC3\xA9</a>",
                 nullptr},
        Utf8Case{"ByteOrderMark", "\xEF\xBB\xBF<a>\xE2\x99\x9E</a>", nullptr},
        Utf8Case{"ByteOrderMarkBlanksAndAStrayByte", "\xEF\xBB\xBF \r\n<a>\x80</a>",
                 "malformed UTF-8 at byte offset 9: a continuation byte without a lead byte"},
        Utf8Case{"WellFormedReferences",
                 std::string(kDeclaration) + "<a b=\"&#x09;&#x0A;\">caf&#xE9; &#x10FFFF;</a>",
                 nullptr}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.title; });

// `text` in UTF-16, little-endian or big-endian, with its byte order mark unless told not;
// `text` is ASCII but for the characters given as "\uXXXX".
std::string Utf16(const std::u16string& text, bool bigEndian, bool byteOrderMark = true) {
  std::string bytes = !byteOrderMark ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

struct OriginCase {
  const char* title;
  std::string text;
  const char* gameFile;   // why a file of the game is refused, or null when it is read
  const char* webAnswer;  // why a server's answer is refused, or null when it is read
  const char* held;       // the root's text as the document holds it, when read
};

void PrintTo(const OriginCase& c, std::ostream* out) {
  *out << c.title;
}

class XmlTextOrigin : public testing::TestWithParam<OriginCase> {};

// A text is decoded by its own declaration and held in UTF-8. A server's answer may also name
// a document type by an external identifier (which is never fetched) and use the entities of
// HTML, which stay as they are written; a file of the game may do neither.
TEST_P(XmlTextOrigin, EncodingsDocumentTypesAndEntitiesAreReadAsTheOriginAllows) {
  const OriginCase& c = GetParam();
  for (const XmlOrigin origin : {XmlOrigin::kGameFile, XmlOrigin::kWebAnswer}) {
    const char* refusal = origin == XmlOrigin::kGameFile ? c.gameFile : c.webAnswer;
    SCOPED_TRACE(origin == XmlOrigin::kGameFile ? "a file of the game" : "a server's answer");
    TiXmlDocument document;
    std::string why;
    const bool parsed = ParseXmlText(document, c.text, why, nullptr, origin);
    if (refusal != nullptr) {
      EXPECT_FALSE(parsed);
      EXPECT_EQ(why, refusal);
      continue;
    }
    ASSERT_TRUE(parsed) << why;
    ASSERT_NE(document.RootElement(), nullptr);
    EXPECT_STREQ(document.RootElement()->GetText(), c.held);
  }
}

constexpr const char* kRss091 =
    "<!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS 0.91//EN\"\n"
    "            \"http://my.netscape.com/publish/formats/rss-0.91.dtd\">\n";

INSTANTIATE_TEST_SUITE_P(
    Table, XmlTextOrigin,
    testing::Values(
        OriginCase{"Iso88591", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>caf\xE9 \xBD</t>",
                   nullptr, nullptr, "caf\xC3\xA9 \xC2\xBD"},
        OriginCase{"Windows1252",
                   "<?xml version=\"1.0\" encoding=\"windows-1252\"?><t>\x93"
                   "caf\xE9\x94 \x80</t>",
                   nullptr, nullptr,
                   "\xE2\x80\x9C"
                   "caf\xC3\xA9\xE2\x80\x9D \xE2\x82\xAC"},
        OriginCase{"UsAscii", "<?xml version='1.0' encoding='us-ascii'?><t>plain</t>", nullptr,
                   nullptr, "plain"},
        OriginCase{
            "Utf16LittleEndian",
            Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><t>caf\u00e9 \u265e</t>", false),
            nullptr, nullptr, "caf\xC3\xA9 \xE2\x99\x9E"},
        OriginCase{"Utf16BigEndianWithoutADeclaration", Utf16(u"<t>\u00bd \U0001F600</t>", true),
                   nullptr, nullptr, "\xC2\xBD \xF0\x9F\x98\x80"},
        OriginCase{"Utf16WithALoneSurrogate", Utf16(u"<t>a\xDC00</t>", false),
                   "not well-formed (invalid token), line 1",
                   "not well-formed (invalid token), line 1", nullptr},
        OriginCase{"AnEncodingThatNamesNoneKnown",
                   "<?xml version=\"1.0\" encoding=\"x-unknown\"?><t>plain</t>",
                   "unknown encoding, line 1", "unknown encoding, line 1", nullptr},
        OriginCase{"EntitiesOfHtml", "<t>caf&eacute;&nbsp;&mdash; &amp; &#233;</t>",
                   "undefined entity, line 1", nullptr, "caf&eacute;&nbsp;&mdash; & \xC3\xA9"},
        OriginCase{"ADocumentTypeByItsExternalIdentifier",
                   std::string(kRss091) + "<t>caf&eacute;</t>", "a document type declaration",
                   nullptr, "caf&eacute;"},
        OriginCase{"ADocumentTypeWithDeclarationsOfItsOwn",
                   "<!DOCTYPE t [<!ELEMENT t ANY>]><t>x</t>", "a document type declaration",
                   "a document type declaration with declarations of its own", nullptr},
        OriginCase{"AStandaloneDocumentWithAnEntityOfHtml",
                   "<?xml version=\"1.0\" standalone=\"yes\"?><t>&eacute;</t>",
                   "undefined entity, line 1", "undefined entity, line 1", nullptr}),
    [](const testing::TestParamInfo<OriginCase>& info) { return info.param.title; });

struct LeadingBlanksCase {
  const char* title;
  std::string text;
  const char* why = nullptr;  // what ParseXmlText says, or null when the feed is read
};

void PrintTo(const LeadingBlanksCase& c, std::ostream* out) {
  *out << c.title;
}

class XmlTextLeadingBlanks : public testing::TestWithParam<LeadingBlanksCase> {};

// Some servers send white space before the feed, which expat refuses before a declaration.
// It is passed over in the feed's own encoding: a line end of UTF-16 is two bytes, and
// skipping one of them put the rest out of step. Read whole, such a feed was refused; read
// only up to the title, as a reader that has enough stops, the title was other characters.
// The encoding stays the one the text begins in: a feed that goes on in another byte order,
// in another encoding or with a second byte order mark is refused as expat refuses it, and
// was read when the parser was handed only what follows the mark and the white space.
TEST_P(XmlTextLeadingBlanks, ArePassedOverInTheTextsOwnEncoding) {
  const LeadingBlanksCase& c = GetParam();
  const XmlEnough wholeFeed = nullptr;
  const XmlEnough upToTheTitle = [](const TiXmlElement& closed) {
    return closed.ValueStr() == "title";
  };
  for (const XmlEnough& enough : {upToTheTitle, wholeFeed}) {
    SCOPED_TRACE(enough ? "up to the title" : "the whole feed");
    TiXmlDocument document;
    std::string why;
    const bool parsed = ParseXmlText(document, c.text, why, enough, XmlOrigin::kWebAnswer);
    if (c.why != nullptr) {
      EXPECT_FALSE(parsed);
      EXPECT_EQ(why, c.why);
      continue;
    }
    ASSERT_TRUE(parsed) << why;
    const TiXmlElement* title = TiXmlHandle(&document)
                                    .FirstChild("rss")
                                    .FirstChild("channel")
                                    .FirstChild("title")
                                    .ToElement();
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetText(),
                 "a\xE4\xB8\xAD"
                 "b caf\xC3\xA9");  // "a\u4e2db caf\u00e9"
  }
}

constexpr char16_t kFeed[] = u"<rss><channel><title>a\u4e2db caf\u00e9</title></channel></rss>\n";
constexpr const char* kUtf8Feed =
    "<rss><channel><title>a\xE4\xB8\xAD"
    "b caf\xC3\xA9</title></channel></rss>\n";
constexpr char16_t kUtf16Declaration[] = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
constexpr bool kLittleEndian = false;
constexpr bool kBigEndian = true;
constexpr bool kNoMark = false;
constexpr const char* kInvalidToken = "not well-formed (invalid token), line 1";
constexpr const char* kInvalidTokenLine2 = "not well-formed (invalid token), line 2";

INSTANTIATE_TEST_SUITE_P(
    Table, XmlTextLeadingBlanks,
    testing::Values(
        LeadingBlanksCase{"Utf8LineEnd", std::string("\n") + kUtf8Feed},
        LeadingBlanksCase{"Utf8MarkBlanksAndDeclaration",
                          std::string("\xEF\xBB\xBF \r\n\t") + kDeclaration + kUtf8Feed},
        LeadingBlanksCase{"Utf16LittleEndianLineEnd",
                          Utf16(std::u16string(u"\n") + kFeed, kLittleEndian, kNoMark)},
        LeadingBlanksCase{"Utf16LittleEndianCarriageReturnLineEnd",
                          Utf16(std::u16string(u"\r\n") + kFeed, kLittleEndian, kNoMark)},
        LeadingBlanksCase{
            "Utf16LittleEndianSpacesAndDeclaration",
            Utf16(std::u16string(u"  \t") + kUtf16Declaration + kFeed, kLittleEndian, kNoMark)},
        LeadingBlanksCase{"Utf16LittleEndianMarkThenLineEnd",
                          Utf16(std::u16string(u"\n") + kFeed, kLittleEndian)},
        LeadingBlanksCase{
            "Utf16LittleEndianMarkLineEndAndDeclaration",
            Utf16(std::u16string(u"\r\n") + kUtf16Declaration + kFeed, kLittleEndian)},
        LeadingBlanksCase{"Utf16BigEndianLineEnd",
                          Utf16(std::u16string(u"\n") + kFeed, kBigEndian, kNoMark)},
        LeadingBlanksCase{
            "Utf16BigEndianSpacesAndDeclaration",
            Utf16(std::u16string(u"  ") + kUtf16Declaration + kFeed, kBigEndian, kNoMark)},
        LeadingBlanksCase{"Utf16BigEndianMarkLineEndAndDeclaration",
                          Utf16(std::u16string(u"\r\n") + kUtf16Declaration + kFeed, kBigEndian)},
        LeadingBlanksCase{"Utf16WithoutBlanks", Utf16(kFeed, kLittleEndian, kNoMark)},
        LeadingBlanksCase{"Utf16LittleEndianMarkThenBigEndian",
                          "\xFF\xFE" + Utf16(kFeed, kBigEndian, kNoMark), kInvalidToken},
        LeadingBlanksCase{"Utf16LittleEndianMarkLineEndThenBigEndian",
                          Utf16(u"\r\n", kLittleEndian) + Utf16(kFeed, kBigEndian, kNoMark),
                          kInvalidTokenLine2},
        LeadingBlanksCase{"Utf16BigEndianMarkThenLittleEndian",
                          "\xFE\xFF" + Utf16(kFeed, kLittleEndian, kNoMark), kInvalidToken},
        LeadingBlanksCase{"Utf16BigEndianMarkSpacesThenLittleEndian",
                          Utf16(u"  ", kBigEndian) + Utf16(kFeed, kLittleEndian, kNoMark),
                          kInvalidToken},
        LeadingBlanksCase{"Utf16LittleEndianMarkThenUtf8", "\xFF\xFE" + std::string(kUtf8Feed),
                          kInvalidToken},
        LeadingBlanksCase{"Utf16LittleEndianMarkTwice", "\xFF\xFE" + Utf16(kFeed, kLittleEndian),
                          kInvalidToken},
        LeadingBlanksCase{"Utf16LittleEndianMarkLineEndAndMarkAgain",
                          Utf16(u"\n", kLittleEndian) + Utf16(kFeed, kLittleEndian),
                          kInvalidTokenLine2},
        LeadingBlanksCase{"Utf16BigEndianMarkSpaceAndMarkAgain",
                          Utf16(u" ", kBigEndian) + Utf16(kFeed, kBigEndian), kInvalidToken},
        LeadingBlanksCase{"Utf8MarkThenUtf16",
                          "\xEF\xBB\xBF" + Utf16(kFeed, kLittleEndian, kNoMark), kInvalidToken},
        LeadingBlanksCase{"Utf8MarkLineEndThenUtf16",
                          "\xEF\xBB\xBF\r\n" + Utf16(kFeed, kBigEndian, kNoMark),
                          kInvalidTokenLine2},
        LeadingBlanksCase{"Utf8MarkThenUtf16WithItsMark", "\xEF\xBB\xBF" + Utf16(kFeed, kBigEndian),
                          "malformed UTF-8 at byte offset 3: a byte that UTF-8 never uses"},
        LeadingBlanksCase{"Utf8MarkSpaceAndMarkAgain",
                          "\xEF\xBB\xBF \xEF\xBB\xBF" + std::string(kUtf8Feed), kInvalidToken},
        LeadingBlanksCase{"Utf8LineEndThenUtf16WithItsMark", "\n" + Utf16(kFeed, kLittleEndian),
                          "malformed UTF-8 at byte offset 1: a byte that UTF-8 never uses"},
        LeadingBlanksCase{"Utf8SpaceThenUtf16", " " + Utf16(kFeed, kLittleEndian, kNoMark),
                          kInvalidToken},
        LeadingBlanksCase{"Utf16LittleEndianLineEndThenBigEndian",
                          Utf16(u"\n", kLittleEndian, kNoMark) + Utf16(kFeed, kBigEndian, kNoMark),
                          kInvalidTokenLine2}),
    [](const testing::TestParamInfo<LeadingBlanksCase>& info) { return info.param.title; });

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
    const TiXmlElement* root = LoadXmlFile(document, path, "Root", "carrying on", kLargestFile);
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
  const TiXmlElement* root = LoadXmlFile(document, path, "Root", "carrying on", kLargestFile);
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
  EXPECT_EQ(LoadXmlFile(document, folder.File("none.xml"), "Root", "carrying on", kLargestFile),
            nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

class XmlFileHostile : public testing::TestWithParam<HostileXml> {};

// Each refused with a line that names the file and says why, set aside, and nothing read.
TEST_P(XmlFileHostile, IsRefusedAndSetAside) {
  const TemporaryFolder folder;
  const std::string path = folder.Write("file.xml", GetParam().text);

  TiXmlDocument document;
  testing::internal::CaptureStdout();
  const TiXmlElement* root = LoadXmlFile(document, path, "Root", "carrying on", kLargestFile);
  const std::string output = testing::internal::GetCapturedStdout();

  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(output.find(path + " cannot be read ("), 0u) << output;
  EXPECT_NE(output.find("); carrying on\n"), std::string::npos) << output;
  EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
  EXPECT_EQ(document.FirstChild(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, XmlFileHostile,
                         testing::ValuesIn(HostileXmlTexts("Root", std::size_t{1} << 20)),
                         [](const testing::TestParamInfo<HostileXml>& info) {
                           return info.param.title;
                         });

// The document holds what TinyXML's own reading held: text trimmed, each run of white space
// inside it one space, blank text dropped, a CDATA section as it stands, a text ended by a
// comment.
TEST(XmlText, TextIsHeldAsTinyXmlHeldIt) {
  TiXmlDocument document;
  std::string why;
  ASSERT_TRUE(ParseXmlText(document,
                           "<r>\n  <t>  two \n\t words &amp; more  </t>\n  <c><![CDATA[ a  <b> "
                           "]]></c>\n  <m>first<!-- x -->second</m><e a=' x  y '/></r>",
                           why))
      << why;
  const TiXmlElement* r = document.FirstChildElement("r");
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->FirstChildElement("t")->GetText(), "two words & more");
  EXPECT_STREQ(r->FirstChildElement("c")->GetText(), " a  <b> ");
  EXPECT_STREQ(r->FirstChildElement("m")->GetText(), "first");
  EXPECT_STREQ(r->FirstChildElement("e")->Attribute("a"), " x  y ");
  EXPECT_EQ(r->FirstChild()->ToElement(), r->FirstChildElement("t")) << "no blank text kept";
}

// A reader that has what it wants stops the reading: what follows is neither checked nor
// kept.
TEST(XmlText, TheReadingStopsWhenTheReaderHasEnough) {
  TiXmlDocument document;
  std::string why;
  int closed = 0;
  const XmlEnough afterTwoItems = [&closed](const TiXmlElement& element) {
    return std::string(element.Value()) == "i" && ++closed == 2;
  };
  ASSERT_TRUE(ParseXmlText(document,
                           "<r><i>1</i><i>2</i><i>3</i>" + Repeat("<a>", 1000) + "<<\xC0\xAF", why,
                           afterTwoItems))
      << why;
  const TiXmlElement* r = document.FirstChildElement("r");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->FirstChildElement("i")->NextSiblingElement("i")->NextSiblingElement(), nullptr);
}

}  // namespace
