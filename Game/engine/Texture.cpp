#include "engine/Texture.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Canvas.h"
#include "engine/ImageLib.h"

std::size_t TextureSide(std::size_t side) {
  std::size_t textureSide = 1;
  while (textureSide < side && textureSide <= SIZE_MAX / 2) {
    textureSide *= 2;
  }
  return side == 0 ? 0 : textureSide;
}

namespace {

std::size_t LargestTextureSide() {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  const std::size_t limit = static_cast<std::size_t>(ImageLib::kMaxImageSide);
  return largest > 0 ? std::min(limit, static_cast<std::size_t>(largest)) : limit;
}

// The picture's 0xAARRGGBB words as RGBA bytes in the top-left corner of a texture of
// textureWidth x textureHeight texels, transparent black elsewhere.
std::vector<std::uint8_t> TexelsOf(const ImageLib::Image& picture, std::size_t textureWidth,
                                   std::size_t textureHeight) {
  std::vector<std::uint8_t> texels(textureWidth * textureHeight * 4, 0);
  const std::size_t width = static_cast<std::size_t>(picture.width);
  const std::size_t height = static_cast<std::size_t>(picture.height);
  for (std::size_t row = 0; row < height; ++row) {
    const std::uint32_t* source = picture.pixels.data() + row * width;
    std::uint8_t* texel = texels.data() + row * textureWidth * 4;
    for (std::size_t column = 0; column < width; ++column, texel += 4) {
      const std::uint32_t pixel = source[column];
      texel[0] = static_cast<std::uint8_t>(pixel >> 16);
      texel[1] = static_cast<std::uint8_t>(pixel >> 8);
      texel[2] = static_cast<std::uint8_t>(pixel);
      texel[3] = static_cast<std::uint8_t>(pixel >> 24);
    }
  }
  return texels;
}

}  // namespace

unsigned LoadTexture(const std::string& path, int& width, int& height, double& uMax, double& vMax,
                     PictureCoverage& coverage) {
  const std::unique_ptr<ImageLib::Image> picture = ImageLib::LoadImage(path, 1, "");
  // An empty picture would make a texture of no size, whose size in memory is not a number.
  if (picture == nullptr || picture->width <= 0 || picture->height <= 0 ||
      picture->pixels.size() !=
          static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height)) {
    std::printf("Error load file: %s\n", path.c_str());
    std::fflush(stdout);
    std::exit(-1);
  }
  width = picture->width;
  height = picture->height;
  const std::size_t textureWidth = TextureSide(static_cast<std::size_t>(width));
  const std::size_t textureHeight = TextureSide(static_cast<std::size_t>(height));
  const std::size_t largest = LargestTextureSide();
  if (textureWidth > largest || textureHeight > largest) {
    std::printf("Image too large for a texture: %s (%d x %d, at most %zu x %zu)\n", path.c_str(),
                width, height, largest, largest);
    return 0;
  }
  const std::vector<std::uint8_t> texels = TexelsOf(*picture, textureWidth, textureHeight);
  coverage = CoverageOf(picture->pixels, width, height);

  const GLuint texture = NewCanvasTexture();
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(textureWidth),
               static_cast<GLsizei>(textureHeight), 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  uMax = static_cast<double>(width) / static_cast<double>(textureWidth);
  vMax = static_cast<double>(height) / static_cast<double>(textureHeight);
  glBindTexture(GL_TEXTURE_2D, texture);
  return texture;
}
