/*
 * Reads a picture through the game's image loader and weighs a packed pixel's red, green and blue
 * bytes, alpha in the top byte, into one brightness.
 */
#include "LoadedPicture.h"

LoadedPicture::LoadedPicture(const std::string& path) : m_image(ImageLib::LoadImage(path, 1, "")) {}

float LoadedPicture::Brightness(int x, int y) const {
  const uint32_t pixel = Pixel(x, y);
  const float red = static_cast<float>((pixel >> 16) & 0xFF);
  const float green = static_cast<float>((pixel >> 8) & 0xFF);
  const float blue = static_cast<float>(pixel & 0xFF);
  return 0.299f * red + 0.587f * green + 0.114f * blue;
}
