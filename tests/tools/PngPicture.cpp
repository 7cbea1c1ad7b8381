/*
 * Decodes a PNG through libpng's simplified API into 8-bit RGBA and leaves the picture unchanged
 * when any step fails.
 */
#include "PngPicture.h"

#include <png.h>

#include <cstring>

bool PngPicture::Load(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    return false;
  }
  // Asking for RGBA after the header is read makes libpng convert any stored format to four bytes
  // per pixel, and PNG_IMAGE_SIZE sizes the buffer for that.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  rgba = std::move(pixels);
  return true;
}

float PngPicture::Brightness(int x, int y) const {
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  // The weights add up to 1, so white gives 255 and black 0.
  return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}
