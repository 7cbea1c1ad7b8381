// JPEG pictures through the libjpeg 6b API (libjpeg-turbo), decoded straight into BGRA rows.

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <bit>
#include <csetjmp>

#include "engine/ImageFile.h"
#include "engine/ImageLib.h"
#include "engine/PictureSize.h"

namespace ImageLib {
namespace {

static_assert(std::endian::native == std::endian::little,
              "BGRA bytes are 0xAARRGGBB words only on a little-endian machine");

struct JpegErrorManager {
  jpeg_error_mgr library;  // first, so that the library's pointer is also ours
  std::jmp_buf jump;
  const char* fileName;
};

JpegErrorManager& ErrorManagerOf(j_common_ptr decompressor) {
  return *reinterpret_cast<JpegErrorManager*>(decompressor->err);
}

// Errors and warnings alike, under the file's name.
void JpegOutputMessage(j_common_ptr decompressor) {
  char message[JMSG_LENGTH_MAX];
  (*decompressor->err->format_message)(decompressor, message);
  std::fprintf(stderr, "JPEG file %s: %s\n", ErrorManagerOf(decompressor).fileName, message);
}

[[noreturn]] void JpegErrorExit(j_common_ptr decompressor) {
  (*decompressor->err->output_message)(decompressor);
  std::longjmp(ErrorManagerOf(decompressor).jump, 1);
}

// Real pictures have at most a few dozen scans. A small progressive file can repeat its scans
// by the thousand, and every scan passes over the whole picture, so such a file would take
// seconds to decode.
constexpr int kMostScans = 100;

// Called by the library as it reads the input, also between scans.
void RefuseEndlessScans(j_common_ptr decompressor) {
  const int scans = reinterpret_cast<j_decompress_ptr>(decompressor)->input_scan_number;
  if (scans > kMostScans) {
    std::fprintf(stderr,
                 "JPEG file %s: more than %d scans, more than a real picture has; the "
                 "picture is refused\n",
                 ErrorManagerOf(decompressor).fileName, kMostScans);
    std::longjmp(ErrorManagerOf(decompressor).jump, 1);
  }
}

// The decompressor with its error manager; destroyed (with every pool it allocated) when the
// object goes, also after a failed start.
class JpegDecompressor {
 public:
  explicit JpegDecompressor(const ImageFile& file) {
    jpeg_std_error(&m_error.library);
    m_error.library.error_exit = JpegErrorExit;
    m_error.library.output_message = JpegOutputMessage;
    m_error.fileName = file.Name().c_str();
    m_info.err = &m_error.library;
    m_scanMonitor.progress_monitor = RefuseEndlessScans;
  }
  ~JpegDecompressor() { jpeg_destroy_decompress(&m_info); }
  JpegDecompressor(const JpegDecompressor&) = delete;
  JpegDecompressor& operator=(const JpegDecompressor&) = delete;

  jpeg_decompress_struct& Info() { return m_info; }
  std::jmp_buf& ErrorJump() { return m_error.jump; }
  jpeg_progress_mgr& ScanMonitor() { return m_scanMonitor; }

 private:
  JpegErrorManager m_error{};
  jpeg_progress_mgr m_scanMonitor{};
  jpeg_decompress_struct m_info{};
};

uint8_t MultiplyInk(unsigned a, unsigned b) {
  return static_cast<uint8_t>((a * b + 127) / 255);
}

// CMYK samples to opaque BGRA in place. Adobe's files store the inks inverted (255 = no ink),
// which is what nearly every CMYK JPEG in the wild carries.
void ConvertCmykRow(uint8_t* row, size_t width, bool invertedInks) {
  for (size_t x = 0; x < width; ++x) {
    uint8_t* pixel = row + x * 4;
    unsigned cyan = pixel[0], magenta = pixel[1], yellow = pixel[2], black = pixel[3];
    if (!invertedInks) {
      cyan = 255 - cyan;
      magenta = 255 - magenta;
      yellow = 255 - yellow;
      black = 255 - black;
    }
    pixel[0] = MultiplyInk(yellow, black);
    pixel[1] = MultiplyInk(magenta, black);
    pixel[2] = MultiplyInk(cyan, black);
    pixel[3] = 0xFF;
  }
}

// Grey, YCbCr and RGB pictures decode straight to BGRA; CMYK and YCCK to CMYK, converted
// row by row. Anything else is refused.
bool ChooseOutputColours(jpeg_decompress_struct& info, const char* fileName) {
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      info.out_color_space = JCS_EXT_BGRA;
      return true;
    case JCS_CMYK:
    case JCS_YCCK:
      info.out_color_space = JCS_CMYK;
      return true;
    default:
      std::fprintf(stderr, "JPEG file %s: %d colour components of an unknown kind\n", fileName,
                   info.num_components);
      return false;
  }
}

bool ReadJpegPixels(jpeg_decompress_struct& info, Image& image, const char* fileName) {
  if (!ChooseOutputColours(info, fileName)) {
    return false;
  }
  jpeg_start_decompress(&info);
  const size_t width = info.output_width;
  image.width = static_cast<int32_t>(info.output_width);
  image.height = static_cast<int32_t>(info.output_height);
  image.pixels.resize(width * info.output_height);
  const bool cmyk = info.out_color_space == JCS_CMYK;
  while (info.output_scanline < info.output_height) {
    auto* row = reinterpret_cast<uint8_t*>(&image.pixels[info.output_scanline * width]);
    JSAMPROW rows[1] = {row};
    jpeg_read_scanlines(&info, rows, 1);
    if (cmyk) {
      ConvertCmykRow(row, width, info.saw_Adobe_marker);
    }
  }
  jpeg_finish_decompress(&info);
  return true;
}

// libjpeg leaves by longjmp on any error, so nothing with a destructor may live in this frame
// or in the frames it calls; the caller's objects clean up after a failure.
bool DecodeJpeg(JpegDecompressor& decompressor, FILE* file, Image& image, bool readPixels,
                const char* fileName) {
  jpeg_decompress_struct& info = decompressor.Info();
  if (setjmp(decompressor.ErrorJump()) != 0) {
    return false;
  }
  jpeg_create_decompress(&info);
  info.progress = &decompressor.ScanMonitor();  // after the create, which clears the record
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  if (!IsAllowedPictureSize("JPEG", fileName, info.image_width, info.image_height)) {
    return false;
  }
  if (!readPixels) {
    image.width = static_cast<int32_t>(info.image_width);
    image.height = static_cast<int32_t>(info.image_height);
    return true;
  }
  return ReadJpegPixels(info, image, fileName);
}

std::unique_ptr<Image> ReadJpegFile(const std::string& fileName, bool readPixels) {
  const ImageFile file(fileName);
  if (!file.IsOpen()) {
    return nullptr;
  }
  JpegDecompressor decompressor(file);
  auto image = std::make_unique<Image>();
  if (!DecodeJpeg(decompressor, file.Handle(), *image, readPixels, file.Name().c_str())) {
    return nullptr;
  }
  return image;
}

}  // namespace

std::unique_ptr<Image> ReadJpeg(const std::string& fileName) {
  return ReadJpegFile(fileName, true);
}

std::unique_ptr<Image> ReadJpegSize(const std::string& fileName) {
  return ReadJpegFile(fileName, false);
}

}  // namespace ImageLib
