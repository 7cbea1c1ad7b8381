/*
 * Reads a sprite folder's layout XML under a size cap and collects the shifts of one language's
 * two images. Any problem with the file is reported and yields the default layout. Otherwise each
 * "image" entry under "imageSize" is matched by name, and entries for other languages are skipped.
 */
#include "engine/SpriteLayout.h"

#include <tinyxml.h>

#include <cstdint>
#include <cstdio>

#include "platform/XmlFiles.h"

namespace {

// A layout holds a few entries; anything much larger is not one.
constexpr std::uintmax_t kMaxLayoutBytes = 16 * 1024;

// Reads both shift attributes into `shift`; an attribute that is missing or not an integer
// leaves its component as it was.
void ReadShift(const TiXmlElement& image, CVector2& shift) {
  // One variable serves both reads, and a component is written only when its query succeeds.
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
  TiXmlDocument document;
  const XmlFileReading reading = ReadXmlFile(document, path, nullptr, kMaxLayoutBytes);
  if (reading.outcome == XmlFileReading::kMissing) {
    std::printf("Layout %s cannot be opened: images centred\n", path.c_str());
    return layout;
  }
  ReportUnreadXmlFile(reading, path, "the images are centred", RefusedXmlFile::kLeftInPlace);
  if (reading.outcome != XmlFileReading::kRead) {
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
    // The std::string is compared with the attribute text. With language "en", "en_1.png" sets the
    // first shift, and "en_2.png" also marks the second image present. A later entry with the same
    // name overwrites only the components it gives.
    if (firstName == name) {
      ReadShift(*image, layout.firstShift);
    } else if (secondName == name) {
      layout.hasSecondImage = true;
      ReadShift(*image, layout.secondShift);
    }
  }
  return layout;
}
