/*
 * Derives a picture's drawing facts from the alpha byte of each pixel: CoverageOf scans every
 * pixel once for full opacity and the bounds of visible pixels, and calls OpaqueCore only when
 * some pixel is not opaque. OpaqueCore shrinks a box over the same pixel vector, one edge line at
 * a time.
 */
#include "engine/PictureCoverage.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

bool IsOpaque(const std::vector<std::uint32_t>& pixels, int width, int column, int row) {
  return pixels[static_cast<std::size_t>(row) * width + column] >> 24 == 0xff;
}

PictureBox OpaqueCore(const std::vector<std::uint32_t>& pixels, int width, int height) {
  PictureBox box{0, 0, width, height};
  const auto countRow = [&](int row) {
    int count = 0;
    for (int column = box.left; column < box.right; ++column) {
      count += IsOpaque(pixels, width, column, row) ? 0 : 1;
    }
    return count;
  };
  const auto countColumn = [&](int column) {
    int count = 0;
    for (int row = box.top; row < box.bottom; ++row) {
      count += IsOpaque(pixels, width, column, row) ? 0 : 1;
    }
    return count;
  };
  // The loop condition keeps both lengths above zero, so the shares never divide by zero.
  while (box.left < box.right && box.top < box.bottom) {
    // Each side's share of pixels that are not opaque: a side that is mostly so goes first.
    const double columnLength = box.bottom - box.top;
    const double rowLength = box.right - box.left;
    const std::array<double, 4> unopaque = {
        countColumn(box.left) / columnLength, countRow(box.top) / rowLength,
        countColumn(box.right - 1) / columnLength, countRow(box.bottom - 1) / rowLength};
    // std::max_element returns the first maximum, so ties remove sides in the order left, top,
    // right, bottom.
    const auto worst = std::max_element(unopaque.begin(), unopaque.end());
    // Only the four edge lines are checked; the box is returned once none of them holds a pixel
    // that is not opaque.
    if (*worst == 0) {
      return box;
    }
    switch (worst - unopaque.begin()) {
      case 0:
        ++box.left;
        break;
      case 1:
        ++box.top;
        break;
      case 2:
        --box.right;
        break;
      default:
        --box.bottom;
        break;
    }
  }
  // The box shrank to nothing, so an empty box is returned.
  return {};
}

}  // namespace

PictureCoverage CoverageOf(const std::vector<std::uint32_t>& pixels, int width, int height) {
  // Starting left past the last column and right at zero means left < right holds afterwards only
  // if some pixel has nonzero alpha.
  int left = width;
  int top = height;
  int right = 0;
  int bottom = 0;
  bool opaque = true;
  for (int row = 0; row < height; ++row) {
    const std::uint32_t* line = pixels.data() + static_cast<std::size_t>(row) * width;
    for (int column = 0; column < width; ++column) {
      const std::uint32_t alpha = line[column] >> 24;
      opaque = opaque && alpha == 0xff;
      if (alpha != 0) {
        left = std::min(left, column);
        right = std::max(right, column + 1);
        top = std::min(top, row);
        bottom = std::max(bottom, row + 1);
      }
    }
  }
  PictureCoverage coverage;
  // With no pixels the scan never clears opaque, so a zero width or height must be excluded here.
  coverage.opaque = opaque && width > 0 && height > 0;
  coverage.opaqueCore =
      coverage.opaque ? PictureBox{0, 0, width, height} : OpaqueCore(pixels, width, height);
  if (left < right) {
    // One visible pixel at column 5, row 2 of a 10 x 10 picture gives {4, 1, 7, 4}; the clamps
    // keep the box inside the picture at its borders.
    coverage.drawn = {std::max(0, left - 1), std::max(0, top - 1), std::min(width, right + 1),
                      std::min(height, bottom + 1)};
  }
  return coverage;
}
