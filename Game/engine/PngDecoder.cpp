// PNG pictures through libpng 1.6, decoded as 8-bit blue, green, red, alpha rows.

#include <png.h>

#include <bit>
#include <cstdio>

#include "engine/ImageFile.h"
#include "engine/ImageLib.h"
#include "engine/PictureSize.h"

namespace ImageLib {
namespace {

static_assert(std::endian::native == std::endian::little,
              "BGRA bytes are 0xAARRGGBB words only on a little-endian machine");

[[noreturn]] void PngError(png_structp png, png_const_charp message) {
  std::fprintf(stderr, "PNG file %s: %s\n", static_cast<const char*>(png_get_error_ptr(png)),
               message);
  png_longjmp(png, 1);
}

void PngWarning(png_structp png, png_const_charp message) {
  std::fprintf(stderr, "PNG file %s: warning: %s\n",
               static_cast<const char*>(png_get_error_ptr(png)), message);
}

// libpng's read and info structures for one file, reporting errors under the file's name.
class PngReadStructs {
 public:
  explicit PngReadStructs(const ImageFile& file)
      : m_png(png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<char*>(file.Name().c_str()),
                                     PngError, PngWarning)) {
    if (m_png != nullptr) {
      m_info = png_create_info_struct(m_png);
      png_set_user_limits(m_png, kMaxImageSide, kMaxImageSide);
      png_init_io(m_png, file.Handle());
    }
  }
  ~PngReadStructs() { png_destroy_read_struct(&m_png, &m_info, nullptr); }
  PngReadStructs(const PngReadStructs&) = delete;
  PngReadStructs& operator=(const PngReadStructs&) = delete;

  bool IsValid() const { return m_png != nullptr && m_info != nullptr; }
  png_structp Png() const { return m_png; }
  png_infop Info() const { return m_info; }

 private:
  png_structp m_png = nullptr;
  png_infop m_info = nullptr;
};

// Deflate spends at least two bits on a run of 258 bytes, so no data inflates by more.
constexpr size_t kMostInflation = 258 * 8 / 2;

// Whether the picture's rows, at their fewest bytes (no filter bytes counted), could come
// out of a file of that length.
bool FitsTheFile(png_structp png, png_infop info, size_t fileBytes) {
  const size_t rowBits = static_cast<size_t>(png_get_image_width(png, info)) *
                         png_get_bit_depth(png, info) * png_get_channels(png, info);
  const size_t rowsBytes = (rowBits + 7) / 8 * png_get_image_height(png, info);
  return rowsBytes <= fileBytes * kMostInflation;
}

// False when the picture is too large to decode, or larger than the file can hold.
bool ReadPngHeader(png_structp png, png_infop info, size_t fileBytes, Image& image) {
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const char* fileName = static_cast<const char*>(png_get_error_ptr(png));
  if (!IsAllowedPictureSize("PNG", fileName, width, height)) {
    return false;
  }
  if (!FitsTheFile(png, info, fileBytes)) {
    std::fprintf(stderr, "PNG file %s: %u x %u pixels cannot come from a file of %zu bytes\n",
                 fileName, width, height, fileBytes);
    return false;
  }
  image.width = static_cast<int32_t>(width);
  image.height = static_cast<int32_t>(height);
  return true;
}

// Every colour type and depth comes out as 8-bit BGRA: palettes, low-depth grey and tRNS
// are expanded, 16-bit samples lose their low byte, grey becomes RGB, and pictures without
// alpha get an opaque filler.
void RequestBgraRows(png_structp png, png_infop info) {
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  const bool hasAlpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                        png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (!hasAlpha) {
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_bgr(png);
}

bool ReadPngPixels(png_structp png, png_infop info, size_t fileBytes, Image& image) {
  if (!ReadPngHeader(png, info, fileBytes, image)) {
    return false;
  }
  RequestBgraRows(png, info);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t width = static_cast<size_t>(image.width);
  const size_t height = static_cast<size_t>(image.height);
  if (png_get_rowbytes(png, info) != width * 4) {
    std::fprintf(stderr, "PNG file %s: rows of %zu bytes, not 4 per pixel\n",
                 static_cast<const char*>(png_get_error_ptr(png)), png_get_rowbytes(png, info));
    return false;
  }
  image.pixels.resize(width * height);
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t row = 0; row < height; ++row) {
      png_read_row(png, reinterpret_cast<png_bytep>(&image.pixels[row * width]), nullptr);
    }
  }
  png_read_end(png, nullptr);
  return true;
}

// libpng leaves by longjmp on any error, so nothing with a destructor may live in this frame
// or in the frames it calls; the caller's objects clean up after a failure.
bool DecodePng(png_structp png, png_infop info, size_t fileBytes, Image& image, bool readPixels) {
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  if (!readPixels) {
    return ReadPngHeader(png, info, fileBytes, image);
  }
  return ReadPngPixels(png, info, fileBytes, image);
}

std::unique_ptr<Image> ReadPngFile(const std::string& fileName, bool readPixels) {
  const ImageFile file(fileName);
  if (!file.IsOpen()) {
    return nullptr;
  }
  const PngReadStructs structs(file);
  if (!structs.IsValid()) {
    std::fprintf(stderr, "PNG file %s: libpng could not start\n", file.Name().c_str());
    return nullptr;
  }
  auto image = std::make_unique<Image>();
  if (!DecodePng(structs.Png(), structs.Info(), file.Size(), *image, readPixels)) {
    return nullptr;
  }
  return image;
}

}  // namespace

std::unique_ptr<Image> ReadPng(const std::string& fileName) {
  return ReadPngFile(fileName, true);
}

std::unique_ptr<Image> ReadPngSize(const std::string& fileName) {
  return ReadPngFile(fileName, false);
}

}  // namespace ImageLib
