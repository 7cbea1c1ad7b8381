#include "platform/PngWriter.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "platform/SafeFiles.h"

namespace {

void AppendToText(png_structp png, png_bytep bytes, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(bytes),
                                                         length);
}

void FlushNothing(png_structp) {}

// libpng reports errors by longjmp; nothing with a destructor may live between the
// setjmp and the calls that can fail.
bool EncodePng(std::string& encoded, int width, int height, const std::uint8_t* rgba,
               PngCompression compression) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &encoded, AppendToText, FlushNothing);
  if (compression == PngCompression::kFast) {
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    png_write_row(png, rgba + rowBytes * static_cast<std::size_t>(row));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Nothing stands under `path`, or a regular file does. The new file takes the place of
// whatever stands there: a device, a pipe or a link (not what it points to) would be lost.
bool NothingOrARegularFile(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) != 0 ? errno == ENOENT : S_ISREG(status.st_mode);
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              PngCompression compression) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    std::printf("cannot write %s: the picture is not %d x %d RGBA pixels; nothing is written\n",
                path.c_str(), width, height);
    return false;
  }
  if (!NothingOrARegularFile(path)) {
    std::printf("cannot write %s: it is not a regular file; it is left as it is\n", path.c_str());
    return false;
  }
  std::string encoded;
  if (!EncodePng(encoded, width, height, rgba.data(), compression)) {
    std::printf("cannot write %s: the picture could not be encoded; nothing is written\n",
                path.c_str());
    return false;
  }
  return ReplaceFileContents(path, encoded, FileAccess::kAsAnyFile);
}
