/*
 * Builds RGBA pixel buffers from a painter callback and writes them as PNG files for tests; the
 * filled variant is a painter returning one colour.
 */
#include "TestPictures.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/PngWriter.h"

bool WritePaintedPng(const std::string& path, int width, int height, const PicturePainter& paint) {
  std::vector<std::uint8_t> rgba;
  // The cast comes before the multiplication so the byte count is computed in size_t rather than
  // int.
  rgba.reserve(static_cast<size_t>(width) * height * 4);
  // Rows are produced top row first, matching the painter's y counted from the top.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba pixel = paint(x, y);
      rgba.insert(rgba.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    }
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  return WritePng(path, width, height, rgba);
}

bool WriteFilledPng(const std::string& path, int width, int height, Rgba colour) {
  return WritePaintedPng(path, width, height, [colour](int, int) { return colour; });
}
