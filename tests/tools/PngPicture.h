#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG file decoded into 8-bit RGBA rows, top row first.
struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // Loads the file; false when it is missing or does not decode.
  bool Load(const std::string& path);

  uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
  // Perceived brightness 0..255 of a pixel.
  float Brightness(int x, int y) const;
};
