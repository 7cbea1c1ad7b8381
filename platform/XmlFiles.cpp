#include "platform/XmlFiles.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/SafeFiles.h"

namespace {

// TinyXML parses and frees elements recursively, so a few hundred kilobytes of nested tags
// would overflow the stack. Our files nest two or three levels deep.
constexpr int kMaxNesting = 100;

// Whether the elements of `text` nest deeper than `limit`: start tags count against end tags
// and empty-element tags; comments, CDATA sections, declarations and quoted attribute values
// are skipped. Where it errs, it errs deep, on text the parser would refuse anyway.
bool NestsDeeperThan(std::string_view text, int limit) {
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
      std::size_t end = 1;
      for (; end < tag.size() && (quote != 0 || tag[end] != '>'); ++end) {
        if (quote == 0 && (tag[end] == '"' || tag[end] == '\'')) {
          quote = tag[end];
        } else if (tag[end] == quote) {
          quote = 0;
        }
      }
      if (tag[end - 1] != '/' && ++depth > limit) {
        return true;
      }
      at += end;
    }
  }
  return false;
}

// Our files hold a few kilobytes; a file far larger is no file of ours, and is refused
// rather than read into memory whole.
constexpr std::uintmax_t kMaxFileBytes = 16 * 1024 * 1024;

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

const TiXmlElement* LoadXmlFile(TiXmlDocument& document, const std::string& path,
                                const char* rootName, const char* consequence) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    return nullptr;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > kMaxFileBytes) {
    std::printf("%s cannot be read (%ju bytes is too large); %s\n", path.c_str(), size,
                consequence);
    SetDamagedFileAside(path);
    return nullptr;
  }
  // A folder in the file's place would be read as a file of absurd length, and a pipe would
  // block the program.
  const std::optional<std::string> text =
      IsRegularFile(path) ? ReadWholeFile(path) : std::optional<std::string>();
  if (!text) {
    std::printf("%s cannot be opened as a file; %s\n", path.c_str(), consequence);
    return nullptr;
  }
  std::string why;
  if (!ParseXmlText(document, *text, why)) {
    std::printf("%s cannot be read (%s); %s\n", path.c_str(), why.c_str(), consequence);
    SetDamagedFileAside(path);
    return nullptr;
  }
  const TiXmlElement* root = document.FirstChildElement(rootName);
  if (root == nullptr) {
    std::printf("%s holds no %s; %s\n", path.c_str(), rootName, consequence);
    SetDamagedFileAside(path);
  }
  return root;
}

bool ParseXmlText(TiXmlDocument& document, const std::string& text, std::string& why) {
  if (NestsDeeperThan(text, kMaxNesting)) {
    why = "elements nested deeper than " + std::to_string(kMaxNesting) + " levels";
    return false;
  }
  document.Parse(text.c_str());
  if (document.Error()) {
    why = std::string(document.ErrorDesc()) + ", line " + std::to_string(document.ErrorRow());
    return false;
  }
  return true;
}

bool SaveXmlFile(const TiXmlDocument& document, const std::string& path) {
  TiXmlPrinter printer;
  document.Accept(&printer);
  return ReplaceFileContents(path, printer.Str());
}
