#pragma once

#include <cstddef>
#include <string>

#include "engine/PictureCoverage.h"

// The texture side for a picture side: the side itself when it is 1 or a power of two, else
// the next power of two above it; 0 for 0. GL ES 1.1 needs power-of-two textures.
std::size_t TextureSide(std::size_t side);

// Decodes the picture file at `path` (with its alpha mask, if one lies beside it) into a new
// texture, left bound: the picture in the top-left corner, transparent black around it,
// linear filtering, clamped to the edge. Gives the picture's size, the part of the
// texture it fills (uMax, vMax) and what its alpha says about drawing it. A picture that cannot be
// found or decoded, or that is empty, ends the process with "Error load file: <path>". 0, after a
// message naming the file, when the picture is too large to be a texture on this GL.
unsigned LoadTexture(const std::string& path, int& width, int& height, double& uMax, double& vMax,
                     PictureCoverage& coverage);
