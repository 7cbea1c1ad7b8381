#include "engine/SpriteLayout.h"

#include <tinyxml.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/SafeFiles.h"
#include "platform/XmlFiles.h"

namespace {

// A layout holds a few entries; anything much larger is not one, and a deeply nested file
// of that size could exhaust the stack of the recursive XML parser.
constexpr std::streamoff kMaxLayoutBytes = 16 * 1024;

bool ReadSmallFile(const std::string& path, std::string& contents) {
  std::ifstream file;
  if (IsRegularFile(path)) {
    file.open(path, std::ios::binary | std::ios::ate);
  }
  if (!file.is_open()) {
    std::printf("Layout %s cannot be opened: images centred\n", path.c_str());
    return false;
  }
  const std::streamoff size = file.tellg();
  if (size < 0 || size > kMaxLayoutBytes) {
    std::printf("Layout %s is too large (%lld bytes): images centred\n", path.c_str(),
                static_cast<long long>(size));
    return false;
  }
  file.seekg(0);
  contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

// Reads both shift attributes into `shift`; an attribute that is missing or not an integer
// leaves its component as it was.
void ReadShift(const TiXmlElement& image, CVector2& shift) {
  int value = 0;
  if (image.QueryIntAttribute("shiftX", &value) == TIXML_SUCCESS) {
    shift.x = static_cast<float>(value);
  }
  if (image.QueryIntAttribute("shiftY", &value) == TIXML_SUCCESS) {
    shift.y = static_cast<float>(value);
  }
}

}  // namespace

SpriteLayout ReadSpriteLayout(const std::string& path, const std::string& language) {
  SpriteLayout layout;
  std::string contents;
  if (!ReadSmallFile(path, contents)) {
    return layout;
  }
  TiXmlDocument document;
  std::string why;
  if (!ParseXmlText(document, contents, why)) {
    std::printf("Layout %s cannot be read (%s): images centred\n", path.c_str(), why.c_str());
    return layout;
  }
  const TiXmlElement* entries = document.FirstChildElement("imageSize");
  if (entries == nullptr) {
    std::printf("Layout %s has no \"imageSize\": images centred\n", path.c_str());
    return layout;
  }
  const std::string firstName = language + "_1.png";
  const std::string secondName = language + "_2.png";
  for (const TiXmlElement* image = entries->FirstChildElement("image"); image != nullptr;
       image = image->NextSiblingElement("image")) {
    const char* name = image->Attribute("name");
    if (name == nullptr) {
      continue;
    }
    if (firstName == name) {
      ReadShift(*image, layout.firstShift);
    } else if (secondName == name) {
      layout.hasSecondImage = true;
      ReadShift(*image, layout.secondShift);
    }
  }
  return layout;
}
