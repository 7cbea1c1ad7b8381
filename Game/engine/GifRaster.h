#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/ImageLib.h"

namespace ImageLib {

// 256 colours, zero beyond the file's table, so that every byte is a valid index.
using GifColourTable = std::array<uint32_t, 256>;

// Lays a GIF's stream of colour indices into a picture's rows, top down or in the four
// interlace passes (rows 0, 8, 16, ...; then 4, 12, ...; then 2, 6, ...; then 1, 3, 5, ...).
class GifRaster {
 public:
  // picture must already hold width * height pixels.
  GifRaster(Image& picture, const GifColourTable& colours, bool interlaced);

  // Writes the next pixel; false once the picture is full (nothing may be put after that).
  bool Put(uint8_t index) {
    m_picture.pixels[m_row * m_width + m_column] = m_colours[index];
    if (++m_column == m_width) {
      m_column = 0;
      NextRow();
    }
    return m_row < m_height;
  }

 private:
  void NextRow();

  Image& m_picture;
  const GifColourTable& m_colours;
  const bool m_interlaced;
  const size_t m_width;
  const size_t m_height;
  size_t m_column = 0;
  size_t m_row = 0;
  int m_pass = 0;
};

}  // namespace ImageLib
