/*
 * Works out where an image-button folder's pictures land on the 768 x 1024 canvas. It reads
 * shiftCenter.xml, decodes each listed PNG for its size and centres it on the canvas centre moved
 * by the entry's shifts. A file that does not parse, a missing attribute or a picture that does
 * not decode sets error and returns an empty map.
 */
#include "SpriteLayout.h"

#include <tinyxml.h>

#include "PngPicture.h"

std::map<std::string, PlacedPicture> ReadSpriteLayout(const std::string& folder,
                                                      std::string& error) {
  std::map<std::string, PlacedPicture> placed;
  TiXmlDocument document;
  if (!document.LoadFile((folder + "/shiftCenter.xml").c_str())) {
    error = folder + "/shiftCenter.xml does not parse";
    return {};
  }
  const TiXmlElement* entries = document.FirstChildElement("imageSize");
  if (entries == nullptr) {
    error = folder + "/shiftCenter.xml has no imageSize";
    return {};
  }
  for (const TiXmlElement* image = entries->FirstChildElement("image"); image != nullptr;
       image = image->NextSiblingElement("image")) {
    const char* name = image->Attribute("name");
    int shiftX = 0;
    int shiftY = 0;
    if (name == nullptr || image->QueryIntAttribute("shiftX", &shiftX) != TIXML_SUCCESS ||
        image->QueryIntAttribute("shiftY", &shiftY) != TIXML_SUCCESS) {
      error = folder + "/shiftCenter.xml has an incomplete entry";
      return {};
    }
    PlacedPicture picture;
    picture.file = folder + "/" + name;
    PngPicture png;
    if (!png.Load(picture.file)) {
      error = picture.file + " does not decode";
      return {};
    }
    picture.width = png.width;
    picture.height = png.height;
    // Centre (384, 512): a 100 x 40 picture with shiftX 10 and shiftY 20 gets left 384 - 10 - 50 =
    // 324 and bottom 20 + 512 - 20 = 512; shiftX moves left, and odd sizes round the half down.
    picture.left = 384 - shiftX - png.width / 2;
    picture.bottom = shiftY + 512 - png.height / 2;
    // A name listed twice keeps its last entry.
    placed[name] = picture;
  }
  return placed;
}

bool Overlap(const PlacedPicture& a, const PlacedPicture& b) {
  // Strict comparisons: pictures that only touch along an edge share no pixel.
  return a.left < b.Right() && b.left < a.Right() && a.bottom < b.Top() && b.bottom < a.Top();
}
