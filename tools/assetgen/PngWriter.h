#pragma once

#include <string>

#include "Canvas.h"

namespace assetgen {

// Writes the canvas as an 8-bit RGBA PNG file, with nothing in it that changes from run to
// run. Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const std::string& path, const Canvas& canvas);

}  // namespace assetgen
