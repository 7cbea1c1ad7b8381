/*
 * Advances a GIF raster by one row, or in interlaced order by the pass's step and on to later
 * passes.
 */
#include "engine/GifRaster.h"

namespace ImageLib {
namespace {

constexpr int kInterlacePasses = 4;
constexpr size_t kPassFirstRow[kInterlacePasses] = {0, 4, 2, 1};
constexpr size_t kPassRowStep[kInterlacePasses] = {8, 8, 4, 2};

}  // namespace

GifRaster::GifRaster(Image& picture, const GifColourTable& colours, bool interlaced)
    : m_picture(picture),
      m_colours(colours),
      m_interlaced(interlaced),
      m_width(static_cast<size_t>(picture.width)),
      m_height(static_cast<size_t>(picture.height)) {}

void GifRaster::NextRow() {
  if (!m_interlaced) {
    ++m_row;
    return;
  }
  m_row += kPassRowStep[m_pass];
  // Passes whose first row lies past a short picture are skipped; after the last pass, Put reports
  // the picture full.
  while (m_row >= m_height && m_pass + 1 < kInterlacePasses) {
    ++m_pass;
    m_row = kPassFirstRow[m_pass];
  }
}

}  // namespace ImageLib
