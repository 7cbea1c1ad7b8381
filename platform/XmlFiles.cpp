#include "platform/XmlFiles.h"

#include <expat.h>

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
constexpr int kPieceBytes = 64 * 1024;
constexpr long long kLongestMarkup = kPieceBytes;

struct ParserCloser {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// Builds the TinyXML document from expat's events; any refusal stops the parser at once.
class DocumentBuilder {
 public:
  DocumentBuilder(TiXmlDocument& document, const XmlEnough& enough)
      : m_parser(XML_ParserCreate("UTF-8")), m_parent(&document), m_enough(enough) {
    if (!m_parser) {
      return;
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
  }

  // Why the text was refused, or empty.
  std::string Parse(std::string_view text) {
    if (!m_parser) {
      return "no memory for the parser";
    }
    for (std::size_t at = 0;;) {
      const std::size_t size = std::min<std::size_t>(kPieceBytes, text.size() - at);
      const bool last = at + size == text.size();
      const XML_Status status =
          XML_Parse(m_parser.get(), text.data() + at, static_cast<int>(size), last);
      at += size;
      if (m_finished) {
        return {};
      }
      if (!m_why.empty()) {
        return m_why;
      }
      if (status != XML_STATUS_OK) {
        return std::string(XML_ErrorString(XML_GetErrorCode(m_parser.get()))) + ", line " +
               std::to_string(XML_GetCurrentLineNumber(m_parser.get()));
      }
      if (last) {
        return {};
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

  // No file of the game has a document type, and its declarations are where entities that
  // expand a few bytes into gigabytes would be defined.
  static void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                                int) {
    if (DocumentBuilder* self = Reading(data)) {
      self->Refuse("a document type declaration");
    }
  }

  static void XMLCALL OnDeclaration(void* data, const XML_Char*, const XML_Char*, int) {
    OnOther(data, nullptr, 0);
  }

  static void XMLCALL OnOther(void* data, const XML_Char*, int) { Reading(data); }

  // Notes where the markup read so far ends.
  void Mark() {
    m_markedEnd = XML_GetCurrentByteIndex(m_parser.get()) + XML_GetCurrentByteCount(m_parser.get());
  }

  // False, and the reading refused, when the document holds more nodes than any of ours.
  bool CountNode() {
    if (++m_nodes <= kMaxXmlNodes) {
      return true;
    }
    Refuse("more than " + std::to_string(kMaxXmlNodes) + " elements, comments or instructions");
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
      auto* text = new TiXmlText(m_text.c_str());
      text->SetCDATA(true);
      m_parent->LinkEndChild(text);
    } else if (std::string condensed = CondensedWhiteSpace(m_text); !condensed.empty()) {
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
                         const char* consequence) {
  if (reading.outcome == XmlFileReading::kRefused || reading.outcome == XmlFileReading::kNotAFile) {
    std::printf("%s %s; %s\n", path.c_str(), reading.fault.c_str(), consequence);
  }
  if (reading.outcome == XmlFileReading::kRefused) {
    SetDamagedFileAside(path);
  }
}

bool ParseXmlText(TiXmlDocument& document, const std::string& text, std::string& why,
                  const XmlEnough& enough) {
  document.Clear();
  std::string_view rest = text;
  if (rest.starts_with("\xEF\xBB\xBF")) {  // a byte order mark
    rest.remove_prefix(3);
  }
  // TinyXML read white space before the declaration, which some servers send.
  rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t\r\n")));
  if (rest.empty()) {
    why = "empty";
    return false;
  }
  // expat names the byte that is wrong only by its line.
  why = MalformedUtf8(text);
  if (why.empty()) {
    why = DocumentBuilder(document, enough).Parse(rest);
  }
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
