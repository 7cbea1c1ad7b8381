#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/PictureCoverage.h"

// The texture side for a picture side: the side itself when it is 1 or a power of two, else
// the next power of two above it; 0 for 0. GL ES 1.1 needs power-of-two textures.
std::size_t TextureSide(std::size_t side);

// A picture decoded into the texels of its texture, ready to be uploaded.
struct DecodedPicture {
  bool found = false;  // false: missing, broken or empty; nothing else is set
  int width = 0;       // picture pixels
  int height = 0;
  std::size_t textureWidth = 0;  // texels, powers of two
  std::size_t textureHeight = 0;
  // RGBA bytes: the picture in the top-left corner, transparent black around it.
  std::vector<std::uint8_t> texels;
  PictureCoverage coverage;
};

// Decodes the picture file at `path` (with its alpha mask, if one lies beside it). No GL, no
// shared state: any thread, so that a picture can be decoded before the frame that needs it.
DecodedPicture DecodePicture(const std::string& path);

// Makes a new texture of the picture decoded from `path`, left bound: linear filtering, clamped
// to the edge. Gives the picture's size, the part of the texture it fills (uMax, vMax) and
// what its alpha says about drawing it. A picture that was not found or decoded, or that is
// empty, ends the process with "Error load file: <path>". 0, after a message naming the file,
// when the picture is too large to be a texture on this GL. Main thread, GL context current.
unsigned UploadTexture(const std::string& path, const DecodedPicture& picture, int& width,
                       int& height, double& uMax, double& vMax, PictureCoverage& coverage);
