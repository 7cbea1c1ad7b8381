/*
 * Hands the canvas's 8-bit RGBA pixels to the platform PNG writer with fast compression and turns
 * a failed write into an exception.
 */
#include "PngWriter.h"

#include <stdexcept>

#include "platform/PngWriter.h"

namespace assetgen {

void WritePng(const std::string& path, const Canvas& canvas) {
  if (!::WritePng(path, canvas.Width(), canvas.Height(), canvas.ToRgba8(), PngCompression::kFast)) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace assetgen
