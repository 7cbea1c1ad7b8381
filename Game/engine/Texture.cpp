/*
 * Turns picture files into GL ES textures in two steps. DecodePicture, which uses no GL, decodes
 * and validates the pixels and pads them to power-of-two sides. UploadTexture checks that result
 * against the GL limit and uploads it into a new texture. Between the two, DecodedPicture carries
 * the texels, the original size and the coverage computed from the unpadded pixels.
 */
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
  // The doubling stops before it could overflow. For example, side 300 goes 1, 2, …, 256, 512 and
  // returns 512.
  while (textureSide < side && textureSide <= SIZE_MAX / 2) {
    textureSide *= 2;
  }
  // 0 needs its own case because the loop would return 1 for it.
  return side == 0 ? 0 : textureSide;
}

namespace {

std::size_t LargestTextureSide() {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  const std::size_t limit = static_cast<std::size_t>(ImageLib::kMaxImageSide);
  // Takes the smaller of the image library's side limit and the GL limit. A GL that reports no
  // positive size leaves only the library's limit.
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
    // Rows are laid out at the texture pitch, so each picture row starts a padded row and the rest
    // of that row stays zero.
    std::uint8_t* texel = texels.data() + row * textureWidth * 4;
    for (std::size_t column = 0; column < width; ++column, texel += 4) {
      const std::uint32_t pixel = source[column];
      // Example: 0x80FF0000 becomes the bytes FF 00 00 80, red at half alpha.
      texel[0] = static_cast<std::uint8_t>(pixel >> 16);
      texel[1] = static_cast<std::uint8_t>(pixel >> 8);
      texel[2] = static_cast<std::uint8_t>(pixel);
      texel[3] = static_cast<std::uint8_t>(pixel >> 24);
    }
  }
  return texels;
}

}  // namespace

DecodedPicture DecodePicture(const std::string& path) {
  const std::unique_ptr<ImageLib::Image> picture = ImageLib::LoadImage(path, 1, "");
  // An empty picture would make a texture of no size, whose size in memory is not a number.
  if (picture == nullptr || picture->width <= 0 || picture->height <= 0 ||
      picture->pixels.size() !=
          static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height)) {
    return {};
  }
  DecodedPicture decoded;
  decoded.found = true;
  decoded.width = picture->width;
  decoded.height = picture->height;
  decoded.textureWidth = TextureSide(static_cast<std::size_t>(picture->width));
  decoded.textureHeight = TextureSide(static_cast<std::size_t>(picture->height));
  decoded.texels = TexelsOf(*picture, decoded.textureWidth, decoded.textureHeight);
  decoded.coverage = CoverageOf(picture->pixels, picture->width, picture->height);
  return decoded;
}

unsigned UploadTexture(const std::string& path, const DecodedPicture& picture, int& width,
                       int& height, double& uMax, double& vMax, PictureCoverage& coverage) {
  if (!picture.found) {
    std::printf("Error load file: %s\n", path.c_str());
    std::fflush(stdout);
    std::exit(-1);
  }
  width = picture.width;
  height = picture.height;
  const std::size_t largest = LargestTextureSide();
  // The padded sides are compared, so a 600-pixel picture needs a 1024 texture and fails where the
  // limit is 512.
  if (picture.textureWidth > largest || picture.textureHeight > largest) {
    std::printf("Image too large for a texture: %s (%d x %d, at most %zu x %zu)\n", path.c_str(),
                width, height, largest, largest);
    return 0;
  }
  coverage = picture.coverage;

  const GLuint texture = NewCanvasTexture();
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(picture.textureWidth),
               static_cast<GLsizei>(picture.textureHeight), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture.texels.data());
  // uMax and vMax are the fractions of the texture that the picture fills: a 300 x 200 picture in
  // 512 x 256 texels gives 0.586 and 0.781.
  uMax = static_cast<double>(width) / static_cast<double>(picture.textureWidth);
  vMax = static_cast<double>(height) / static_cast<double>(picture.textureHeight);
  glBindTexture(GL_TEXTURE_2D, texture);
  return texture;
}
