#include "platform/XmlFiles.h"

#include <expat.h>
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/SafeFiles.h"
#include "platform/Utf8Text.h"

namespace {

// The game's files nest two or three levels deep, a news feed five or six.
constexpr int kMaxNesting = 100;

// The game's elements have at most nine attributes. TinyXML looks for a duplicate of every
// attribute among those before it, so the document it holds must not have many.
constexpr int kMaxAttributes = 32;

// The text is handed to the parser in pieces of this size, and a piece of markup (a tag with
// its attributes, a comment) longer than this is refused: expat reads a tag whole before
// saying anything of it, so one tag of a megabyte would hold up a frame, and it tokenizes a
// tag cut by the end of a piece again with the next piece.
constexpr int kPieceBytes = static_cast<int>(kLongestXmlMarkup);
constexpr long long kLongestMarkup = kPieceBytes;

// How expat reads a document by its first bytes: UTF-16 by a byte order mark or by a zero
// byte among the first two (the first character is ASCII), else UTF-8 or the encoding its
// declaration names, after a UTF-8 mark or none.
struct FirstBytes {
  std::size_t markBytes = 0;
  std::size_t unitBytes = 1;
  std::size_t asciiByte = 0;  // of each unit
  bool operator==(const FirstBytes&) const = default;
};

FirstBytes FirstBytesOf(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) {
    return {.markBytes = 3};
  }
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    return {.markBytes = 2, .unitBytes = 2, .asciiByte = text[0] == '\xFE' ? 1U : 0U};
  }
  if (text.size() >= 2 && (text[0] == '\0' || text[1] == '\0')) {
    return {.unitBytes = 2, .asciiByte = text[0] == '\0' ? 1U : 0U};
  }
  return {};
}

struct ParserCloser {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// Builds the TinyXML document from expat's events; any refusal stops the parser at once.
class DocumentBuilder {
 public:
  // The parser decodes the text by its own declaration and hands over UTF-8.
  DocumentBuilder(TiXmlDocument& document, const XmlEnough& enough, XmlOrigin origin)
      : m_parser(XML_ParserCreate(nullptr)),
        m_parent(&document),
        m_enough(enough),
        m_origin(origin) {
    if (!m_parser) {
      return;
    }
    if (origin == XmlOrigin::kWebAnswer) {
      // As if a document type outside the text declared more entities: expat then reports
      // a reference it does not know instead of failing. Parameter entities stay unparsed,
      // so nothing outside the text is ever asked for.
      XML_UseForeignDTD(m_parser.get(), XML_TRUE);
      XML_SetSkippedEntityHandler(m_parser.get(), OnSkippedEntity);
    }
    XML_SetUserData(m_parser.get(), this);
    XML_SetElementHandler(m_parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(m_parser.get(), OnText);
    XML_SetCdataSectionHandler(m_parser.get(), OnCdataStart, OnCdataEnd);
    XML_SetCommentHandler(m_parser.get(), OnComment);
    XML_SetProcessingInstructionHandler(m_parser.get(), OnInstruction);
    XML_SetStartDoctypeDeclHandler(m_parser.get(), OnDoctype);
    XML_SetXmlDeclHandler(m_parser.get(), OnDeclaration);
    XML_SetDefaultHandlerExpand(m_parser.get(), OnOther);
    XML_SetUnknownEncodingHandler(m_parser.get(), OnUnknownEncoding, nullptr);
  }

  // Why the text was refused, or empty. The document begins at byte `start` of `text`.
  std::string Parse(std::string_view text, std::size_t start) {
    if (!m_parser) {
      return "no memory for the parser";
    }
    const std::string_view document = text.substr(start);
    for (std::size_t at = 0;;) {
      const std::size_t size = std::min<std::size_t>(kPieceBytes, document.size() - at);
      const bool last = at + size == document.size();
      const XML_Status status =
          XML_Parse(m_parser.get(), document.data() + at, static_cast<int>(size), last);
      at += size;
      if (m_finished) {
        return MalformedUtf8Read(text, start, start + static_cast<std::size_t>(m_markedEnd));
      }
      if (!m_why.empty()) {
        return m_why;
      }
      if (status != XML_STATUS_OK) {
        return ParserFault(text, start);
      }
      if (last) {
        return MalformedUtf8Read(text, start, text.size());
      }
      if (static_cast<long long>(at) - m_markedEnd > kLongestMarkup) {
        return "a piece of markup longer than " + std::to_string(kLongestMarkup / 1024) +
               " KB, line " + std::to_string(XML_GetCurrentLineNumber(m_parser.get()));
      }
    }
  }

 private:
  // The builder of the parser's events, with the end of the markup read so far noted, or
  // null once the reading has stopped: expat may still hand over an event it holds, such as
  // the end of an empty element.
  static DocumentBuilder* Reading(void* data) {
    auto* self = static_cast<DocumentBuilder*>(data);
    if (!self->m_why.empty() || self->m_finished) {
      return nullptr;
    }
    self->Mark();
    return self;
  }

  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    DocumentBuilder* reading = Reading(data);
    if (reading == nullptr) {
      return;
    }
    DocumentBuilder& self = *reading;
    self.EndText();
    int count = 0;
    while (attributes[2 * count] != nullptr) {
      ++count;
    }
    if (count > kMaxAttributes) {
      self.Refuse("an element with more than " + std::to_string(kMaxAttributes) + " attributes");
    } else if (++self.m_depth > kMaxNesting) {
      self.Refuse("elements nested deeper than " + std::to_string(kMaxNesting) + " levels");
    } else if (self.CountNode()) {
      auto* element = new TiXmlElement(name);
      for (int i = 0; i < count; ++i) {
        element->SetAttribute(attributes[2 * i], attributes[2 * i + 1]);
      }
      self.m_parent = self.m_parent->LinkEndChild(element);
    }
  }

  static void XMLCALL OnEnd(void* data, const XML_Char*) {
    DocumentBuilder* reading = Reading(data);
    if (reading == nullptr) {
      return;
    }
    DocumentBuilder& self = *reading;
    self.EndText();
    const TiXmlElement& closed = *self.m_parent->ToElement();
    self.m_parent = self.m_parent->Parent();
    --self.m_depth;
    if (self.m_enough && self.m_enough(closed)) {
      self.m_finished = true;
      XML_StopParser(self.m_parser.get(), XML_FALSE);
    }
  }

  static void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    if (DocumentBuilder* self = Reading(data)) {
      self->m_text.append(text, static_cast<std::size_t>(length));
    }
  }

  static void XMLCALL OnCdataStart(void* data) { OnCdataEdge(data, true); }
  static void XMLCALL OnCdataEnd(void* data) { OnCdataEdge(data, false); }

  static void OnCdataEdge(void* data, bool opens) {
    if (DocumentBuilder* self = Reading(data)) {
      self->EndText();
      self->m_inCdata = opens;
    }
  }

  // A comment or an instruction is kept by no reader, but it ends a text, as it did in
  // TinyXML's own reading.
  static void XMLCALL OnComment(void* data, const XML_Char*) {
    if (DocumentBuilder* self = Reading(data)) {
      self->EndText();
      self->CountNode();
    }
  }

  static void XMLCALL OnInstruction(void* data, const XML_Char*, const XML_Char*) {
    OnComment(data, nullptr);
  }

  // No file of the game has a document type, and declarations of its own are where entities
  // that expand a few bytes into gigabytes would be defined. An older kind of feed names its
  // document type by an external identifier alone, which says nothing the reader needs.
  static void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                                int hasInternalSubset) {
    DocumentBuilder* self = Reading(data);
    if (self == nullptr) {
      return;
    }
    if (self->m_origin == XmlOrigin::kGameFile) {
      self->Refuse("a document type declaration");
    } else if (hasInternalSubset != 0) {
      self->Refuse("a document type declaration with declarations of its own");
    }
  }

  static void XMLCALL OnDeclaration(void* data, const XML_Char*, const XML_Char* encoding, int) {
    if (DocumentBuilder* self = Reading(data); self != nullptr && encoding != nullptr) {
      self->m_encoding = encoding;
    }
  }

  static void XMLCALL OnOther(void* data, const XML_Char*, int) { Reading(data); }

  // Besides the encodings expat knows, Windows' Western one, which older sites declare.
  static int XMLCALL OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* encoding) {
    if (strcasecmp(name, "windows-1252") != 0 && strcasecmp(name, "cp1252") != 0) {
      return XML_STATUS_ERROR;
    }
    // Where it differs from ISO-8859-1; its five unassigned bytes stand for themselves.
    static constexpr int kFrom0x80[32] = {
        0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    for (int byte = 0; byte < 256; ++byte) {
      encoding->map[byte] = byte >= 0x80 && byte < 0xA0 ? kFrom0x80[byte - 0x80] : byte;
    }
    encoding->data = nullptr;
    encoding->convert = nullptr;
    encoding->release = nullptr;
    return XML_STATUS_OK;
  }

  // An entity that XML does not define stays in the text as it was written.
  static void XMLCALL OnSkippedEntity(void* data, const XML_Char* name, int parameterEntity) {
    DocumentBuilder* self = Reading(data);
    if (self != nullptr && parameterEntity == 0) {
      self->m_text.append("&").append(name).append(";");
    }
  }

  // expat checks the UTF-8 it reads but names a fault only by its line: where it stopped on
  // a malformed sequence, or on one cut short by the end, the message says which byte and
  // what is wrong.
  std::string ParserFault(std::string_view text, std::size_t start) const {
    const XML_Error error = XML_GetErrorCode(m_parser.get());
    const XML_Index stoppedAt = XML_GetCurrentByteIndex(m_parser.get());
    std::string fault;
    if (error == XML_ERROR_PARTIAL_CHAR) {
      fault = MalformedUtf8Read(text, start, text.size());
    } else if (stoppedAt >= 0 && ReadAsUtf8(text.substr(start))) {
      fault = MalformedUtf8SequenceAt(text, start + static_cast<std::size_t>(stoppedAt));
    }
    if (!fault.empty()) {
      return fault;
    }
    return std::string(XML_ErrorString(error)) + ", line " +
           std::to_string(XML_GetCurrentLineNumber(m_parser.get()));
  }

  // The bytes read, the first `end` of `text`, judged once more as UTF-8 when they were read
  // so: no byte that is not goes into the document, nor from there into the game's files.
  std::string MalformedUtf8Read(std::string_view text, std::size_t start, std::size_t end) const {
    return ReadAsUtf8(text.substr(start)) ? MalformedUtf8(text.substr(0, end)) : std::string();
  }

  // Whether expat reads `text` as UTF-8: unless it begins as UTF-16 does, with or without a
  // byte order mark, or its declaration names another encoding.
  bool ReadAsUtf8(std::string_view text) const {
    return FirstBytesOf(text).unitBytes == 1 &&
           (m_encoding.empty() || strcasecmp(m_encoding.c_str(), "UTF-8") == 0);
  }

  // Notes where the markup read so far ends.
  void Mark() {
    m_markedEnd = XML_GetCurrentByteIndex(m_parser.get()) + XML_GetCurrentByteCount(m_parser.get());
  }

  // False, and the reading refused, when the document holds more nodes than any of ours.
  bool CountNode() {
    if (++m_nodes <= kMaxXmlNodes) {
      return true;
    }
    Refuse("more than " + std::to_string(kMaxXmlNodes) +
           " elements, texts, comments or instructions");
    return false;
  }

  void Refuse(std::string why) {
    if (m_why.empty()) {
      m_why = std::move(why);
    }
    XML_StopParser(m_parser.get(), XML_FALSE);
  }

  // The text read since the last markup becomes a node of the element it stands in.
  void EndText() {
    if (m_text.empty()) {
      return;
    }
    if (m_inCdata) {
      if (CountNode()) {
        auto* text = new TiXmlText(m_text.c_str());
        text->SetCDATA(true);
        m_parent->LinkEndChild(text);
      }
    } else if (std::string condensed = CondensedWhiteSpace(m_text);
               !condensed.empty() && CountNode()) {
      m_parent->LinkEndChild(new TiXmlText(condensed.c_str()));
    }
    m_text.clear();
  }

  // The text without its leading and trailing white space and with each run of white space
  // inside made one space, as TinyXML keeps an element's text: the titles of seen news that
  // earlier versions wrote were read so.
  static std::string CondensedWhiteSpace(std::string_view text) {
    std::string condensed;
    bool blank = false;
    for (const char c : text) {
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        blank = true;
        continue;
      }
      if (blank && !condensed.empty()) {
        condensed += ' ';
      }
      blank = false;
      condensed += c;
    }
    return condensed;
  }

  std::unique_ptr<XML_ParserStruct, ParserCloser> m_parser;
  TiXmlNode* m_parent;
  const XmlEnough& m_enough;
  const XmlOrigin m_origin;
  std::string m_encoding;  // as the declaration names it
  std::string m_text;
  std::string m_why;
  long long m_markedEnd = 0;
  int m_depth = 0;
  int m_nodes = 0;
  bool m_inCdata = false;
  bool m_finished = false;
};

// The whole contents of a regular file; nothing when it is unreadable.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    return std::nullopt;
  }
  std::ostringstream contents;
  contents << file.rdbuf();
  if (file.bad()) {
    return std::nullopt;
  }
  return contents.str();
}

// Where the document begins in `text`: past a byte order mark and the white space before the
// declaration, which TinyXML read and some servers send, but expat refuses. The white space is
// read in the encoding that expat finds in the first bytes, so that the document begins on a
// whole character; there expat finds that encoding again by its first character, which is
// ASCII ("<"). What follows the white space in another byte order or encoding, or behind a
// mark of its own, would be read in that instead, though the text contradicts itself: such a
// text is read from its first byte, so that expat refuses it as a whole.
std::size_t DocumentStart(std::string_view text) {
  const FirstBytes first = FirstBytesOf(text);
  const auto blank = [&](std::size_t at) {
    const std::string_view unit = text.substr(at, first.unitBytes);
    return unit.size() == first.unitBytes &&
           std::string_view(" \t\r\n").find(unit[first.asciiByte]) != std::string_view::npos &&
           (first.unitBytes == 1 || unit[1 - first.asciiByte] == '\0');
  };
  std::size_t start = first.markBytes;
  while (blank(start)) {
    start += first.unitBytes;
  }
  const FirstBytes goingOn{.unitBytes = first.unitBytes, .asciiByte = first.asciiByte};
  if (start < text.size() && FirstBytesOf(text.substr(start)) != goingOn) {
    return 0;
  }
  return start;
}

}  // namespace

XmlFileReading ReadXmlFile(TiXmlDocument& document, const std::string& path, const char* rootName,
                           std::uintmax_t largestFile) {
  XmlFileReading reading;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    return reading;
  }
  reading.outcome = XmlFileReading::kRefused;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > largestFile) {
    reading.fault = "cannot be read (" + std::to_string(size) + " bytes, more than the " +
                    std::to_string(largestFile) + " the game writes)";
    return reading;
  }
  // A folder in the file's place would be read as a file of absurd length, and a pipe would
  // block the program.
  std::optional<std::string> text =
      IsRegularFile(path) ? ReadWholeFile(path) : std::optional<std::string>();
  if (!text) {
    reading.outcome = XmlFileReading::kNotAFile;
    reading.fault = "cannot be opened as a file";
    return reading;
  }
  std::string why;
  if (!ParseXmlText(document, *text, why)) {
    reading.fault = "cannot be read (" + why + ")";
    return reading;
  }
  if (rootName != nullptr) {
    reading.root = document.FirstChildElement(rootName);
    if (reading.root == nullptr) {
      reading.fault = std::string("holds no ") + rootName;
      return reading;
    }
  }
  reading.outcome = XmlFileReading::kRead;
  reading.text = std::move(*text);
  return reading;
}

const TiXmlElement* LoadXmlFile(TiXmlDocument& document, const std::string& path,
                                const char* rootName, const char* consequence,
                                std::uintmax_t largestFile) {
  const XmlFileReading reading = ReadXmlFile(document, path, rootName, largestFile);
  ReportUnreadXmlFile(reading, path, consequence);
  return reading.root;
}

void ReportUnreadXmlFile(const XmlFileReading& reading, const std::string& path,
                         const char* consequence, RefusedXmlFile refused) {
  if (reading.outcome == XmlFileReading::kRefused || reading.outcome == XmlFileReading::kNotAFile) {
    std::printf("%s %s; %s\n", path.c_str(), reading.fault.c_str(), consequence);
  }
  if (reading.outcome == XmlFileReading::kRefused && refused == RefusedXmlFile::kSetAside) {
    SetDamagedFileAside(path);
  }
}

bool ParseXmlText(TiXmlDocument& document, const std::string& text, std::string& why,
                  const XmlEnough& enough, XmlOrigin origin) {
  document.Clear();
  const std::size_t start = DocumentStart(text);
  if (start == text.size()) {
    why = "empty";
    return false;
  }
  why = DocumentBuilder(document, enough, origin).Parse(text, start);
  if (!why.empty()) {
    document.Clear();
    return false;
  }
  return true;
}

bool SaveXmlFile(const TiXmlDocument& document, const std::string& path) {
  TiXmlPrinter printer;
  document.Accept(&printer);
  return ReplaceFileContents(path, printer.Str());
}
