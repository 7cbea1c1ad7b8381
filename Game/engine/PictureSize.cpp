/*
 * Checks a decoder's declared picture size against the side and pixel limits, and prints one
 * refusal line naming the format, the file and the limits.
 */
#include "engine/PictureSize.h"

#include <cstdio>

#include "engine/ImageLib.h"

namespace ImageLib {

bool IsAllowedPictureSize(const char* format, const char* fileName, std::size_t width,
                          std::size_t height) {
  const std::size_t side = static_cast<std::size_t>(kMaxImageSide);
  // The zero and side checks come before the product, so the product is reached only when both
  // sides are within the limit.
  if (width == 0 || height == 0 || width > side || height > side ||
      width * height > kMaxImagePixels) {
    std::fprintf(stderr,
                 "%s file %s: picture of %zu x %zu pixels refused (1 to %zu a side, at most %zu "
                 "pixels)\n",
                 format, fileName, width, height, side, kMaxImagePixels);
    return false;
  }
  return true;
}

}  // namespace ImageLib
