#pragma once

#include <cstddef>

namespace ImageLib {

// Whether a decoder may allocate the pixels of a picture of width x height that a file of
// `format` declares: 1 to kMaxImageSide a side and at most kMaxImagePixels. Otherwise a
// message names the file and the size, and the decoder refuses the file.
bool IsAllowedPictureSize(const char* format, const char* fileName, std::size_t width,
                          std::size_t height);

}  // namespace ImageLib
