#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ImageLib.h"

// A picture as the game's image decoder reads it (masks looked for, as the textures do).
class LoadedPicture {
 public:
  // Decodes the file; Loaded() tells whether it did.
  explicit LoadedPicture(const std::string& path);

  bool Loaded() const { return m_image != nullptr && !m_image->pixels.empty(); }
  int Width() const { return m_image->width; }
  int Height() const { return m_image->height; }

  // Pixel (x, y), rows from the top.
  int Alpha(int x, int y) const { return static_cast<int>(Pixel(x, y) >> 24); }
  // Perceived brightness 0..255.
  float Brightness(int x, int y) const;

 private:
  uint32_t Pixel(int x, int y) const {
    return m_image->pixels[static_cast<size_t>(y) * m_image->width + x];
  }

  std::unique_ptr<ImageLib::Image> m_image;
};
