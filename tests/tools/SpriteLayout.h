#pragma once

#include <map>
#include <string>

// A picture of an image-button folder as the screens place it on the 768 x 1024 canvas
// (origin bottom-left, y upwards).
struct PlacedPicture {
  std::string file;  // full path
  int left = 0;
  int bottom = 0;
  int width = 0;
  int height = 0;

  int Right() const { return left + width; }
  int Top() const { return bottom + height; }
};

// Reads a folder's "shiftCenter.xml" and places each of its pictures as the image buttons do.
// `error` names what is wrong when the layout cannot be read; the map is then empty.
std::map<std::string, PlacedPicture> ReadSpriteLayout(const std::string& folder,
                                                      std::string& error);

// Whether two placed pictures share any pixel.
bool Overlap(const PlacedPicture& a, const PlacedPicture& b);
