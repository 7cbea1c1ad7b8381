#include "platform/XmlFiles.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/SafeFiles.h"
#include "platform/Utf8Text.h"

namespace {

// TinyXML parses and frees elements recursively, so a few hundred kilobytes of nested tags
// would overflow the stack. Our files nest two or three levels deep.
constexpr int kMaxNesting = 100;

// TinyXML looks for a duplicate of every attribute among those read before it, so an element
// with hundreds of thousands of attributes takes minutes. Ours have at most nine.
constexpr int kMaxAttributes = 32;

// Whether the text holds something no XML file holds: a NUL or another control character
// (text the game writes escapes them), or text before the first tag.
bool IsPlainlyNotXml(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
      return true;
    }
  }
  if (text.starts_with("\xEF\xBB\xBF")) {  // a byte order mark
    text.remove_prefix(3);
  }
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && text[first] != '<';
}

// Why the elements of `text` would cost the parser too much, or nothing: nesting deeper than
// kMaxNesting or a tag with more than kMaxAttributes attributes. Start tags count against end
// tags and empty-element tags; comments, CDATA sections, declarations and quoted attribute
// values are skipped. Where it errs, it errs on text the parser would refuse anyway. Linear
// in the length of the text.
std::string CostlyShape(std::string_view text) {
  int depth = 0;
  std::size_t at = 0;
  const auto skipPast = [&](std::string_view end) {
    const std::size_t found = text.find(end, at);
    at = found == std::string_view::npos ? text.size() : found + end.size();
  };
  while ((at = text.find('<', at)) != std::string_view::npos) {
    const std::string_view tag = text.substr(at);
    if (tag.starts_with("<!--")) {
      skipPast("-->");
    } else if (tag.starts_with("<![CDATA[")) {
      skipPast("]]>");
    } else if (tag.starts_with("</")) {
      depth = depth > 0 ? depth - 1 : 0;  // a stray end tag outside every element
      skipPast(">");
    } else if (tag.starts_with("<!") || tag.starts_with("<?")) {
      skipPast(">");
    } else {
      char quote = 0;
      int attributes = 0;
      std::size_t end = 1;
      for (; end < tag.size() && (quote != 0 || tag[end] != '>'); ++end) {
        if (quote == 0 && (tag[end] == '"' || tag[end] == '\'')) {
          quote = tag[end];
        } else if (tag[end] == quote) {
          quote = 0;
        } else if (quote == 0 && tag[end] == '=' && ++attributes > kMaxAttributes) {
          return "an element with more than " + std::to_string(kMaxAttributes) + " attributes";
        }
      }
      if (tag[end - 1] != '/' && ++depth > kMaxNesting) {
        return "elements nested deeper than " + std::to_string(kMaxNesting) + " levels";
      }
      at += end;
    }
  }
  return {};
}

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

// Why the text is no file of ours, or nothing. The parser steps over a whole UTF-8 sequence
// at once, so a sequence cut short by the end of the text would make it read past the end.
std::string RefusalBeforeParsing(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return "empty";
  }
  if (IsPlainlyNotXml(text)) {
    return "not XML";
  }
  if (std::string why = MalformedUtf8(text); !why.empty()) {
    return why;
  }
  return CostlyShape(text);
}

// Why a text or attribute value below `node` is not UTF-8 although the document is, or
// nothing: a character reference such as "&#xD800;" decodes to bytes that no well-formed
// text holds, and values read from one file are written into others, which would then be
// refused. Nesting is bounded before parsing, so the recursion is shallow.
std::string MalformedDecodedValue(const TiXmlNode& node) {
  for (const TiXmlNode* child = node.FirstChild(); child != nullptr; child = child->NextSibling()) {
    bool malformed = false;
    if (const TiXmlText* text = child->ToText()) {
      malformed = !MalformedUtf8(text->Value()).empty();
    } else if (const TiXmlElement* element = child->ToElement()) {
      for (const TiXmlAttribute* attribute = element->FirstAttribute();
           attribute != nullptr && !malformed; attribute = attribute->Next()) {
        malformed = !MalformedUtf8(attribute->Value()).empty();
      }
      if (!malformed) {
        if (std::string why = MalformedDecodedValue(*element); !why.empty()) {
          return why;
        }
      }
    }
    if (malformed) {
      return "a character reference in line " + std::to_string(child->Row()) +
             " stands for malformed UTF-8";
    }
  }
  return {};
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

bool ParseXmlText(TiXmlDocument& document, const std::string& text, std::string& why) {
  why = RefusalBeforeParsing(text);
  if (!why.empty()) {
    return false;
  }
  document.Parse(text.c_str());
  if (document.Error()) {
    why = std::string(document.ErrorDesc()) + ", line " + std::to_string(document.ErrorRow());
    return false;
  }
  why = MalformedDecodedValue(document);
  return why.empty();
}

bool SaveXmlFile(const TiXmlDocument& document, const std::string& path) {
  TiXmlPrinter printer;
  document.Accept(&printer);
  return ReplaceFileContents(path, printer.Str());
}
