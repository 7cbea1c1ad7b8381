#include "PngWriter.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

// Kept free of C++ objects with destructors: libpng reports errors by jumping out of it.
bool EncodePng(FILE* file, int width, int height, const uint8_t* rgba) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 3);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, rgba + static_cast<size_t>(y) * width * 4);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void WritePng(const std::string& path, const Canvas& canvas) {
  const std::vector<uint8_t> rgba = canvas.ToRgba8();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    throw std::runtime_error("cannot create " + path);
  }
  const bool encoded = EncodePng(file, canvas.Width(), canvas.Height(), rgba.data());
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !closed) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace assetgen
