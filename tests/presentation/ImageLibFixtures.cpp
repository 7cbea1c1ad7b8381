/*
 * Writes small PNG and JPEG files for the decoder tests from fixture descriptions, reads and
 * writes whole files as bytes, and checks how an ImageReader turns a file down. The PNG path runs
 * through EncodePng under libpng's setjmp error handling; the JPEG path goes straight through
 * libjpeg, with a scan script from GreyScanScript when a grey scan count is given. The assertion
 * helpers capture stderr around a single read and judge both the returned picture and the
 * messages.
 */
#include "ImageLibFixtures.h"

// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// libpng leaves this frame by longjmp on an error: only trivially destructible locals here.
bool EncodePng(png_structp png, png_infop info, FILE* file, const PngFixture& fixture) {
  // setjmp returns 0 when first called; libpng jumps back here with a nonzero value on any later
  // error, which becomes false.
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(fixture.width),
               static_cast<png_uint_32>(fixture.height), fixture.bitDepth, fixture.colorType,
               fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!fixture.palette.empty()) {
    png_set_PLTE(png, info, fixture.palette.data(), static_cast<int>(fixture.palette.size()));
  }
  if (!fixture.paletteAlpha.empty()) {
    png_set_tRNS(png, info, fixture.paletteAlpha.data(),
                 static_cast<int>(fixture.paletteAlpha.size()), nullptr);
  }
  // A grey tRNS names one grey sample value that decodes as fully transparent, whereas the palette
  // form above gives one alpha per palette entry, in order.
  if (fixture.hasTransparentGrey) {
    png_color_16 grey{};
    grey.gray = fixture.transparentGrey;
    png_set_tRNS(png, info, nullptr, 0, &grey);
  }
  png_write_info(png, info);
  // samples must hold height rows of equal length, so the row size is the total divided by the
  // height.
  const size_t rowBytes = fixture.samples.size() / static_cast<size_t>(fixture.height);
  // This returns 7 for Adam7 and 1 otherwise; libpng expects every full row in each pass and takes
  // from it the pixels that pass needs.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    for (int row = 0; row < fixture.height; ++row) {
      png_write_row(png, fixture.samples.data() + static_cast<size_t>(row) * rowBytes);
    }
  }
  png_write_end(png, nullptr);
  return true;
}

// Valid for the encoder: a coefficient sent in halves has its high bits first, then its last.
std::vector<jpeg_scan_info> GreyScanScript(int scans) {
  std::vector<jpeg_scan_info> script = {{1, {0}, 0, 0, 0, 0}};
  // Scans are one DC scan, 63 AC scans and one extra refinement scan per split coefficient, so 65
  // scans split coefficient 1 only and 127 split all 63.
  const int splitCoefficients = scans - 1 - 63;
  EXPECT_TRUE(splitCoefficients >= 1 && splitCoefficients <= 63) << scans << " scans";
  for (int coefficient = 1; coefficient <= 63; ++coefficient) {
    const bool split = coefficient <= splitCoefficients;
    // A split coefficient first goes with Al = 1, all but its lowest bit, and its refinement scan
    // with Ah = 1, Al = 0 then sends that last bit.
    script.push_back({1, {0}, coefficient, coefficient, 0, split ? 1 : 0});
    if (split) {
      script.push_back({1, {0}, coefficient, coefficient, 1, 0});
    }
  }
  return script;
}

}  // namespace

bool WritePng(const std::string& path, const PngFixture& fixture) {
  FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Short-circuiting keeps EncodePng from running without a file; png and info are destroyed
  // either way, before the file is closed.
  const bool written = file != nullptr && EncodePng(png, info, file, fixture);
  png_destroy_write_struct(&png, &info);
  if (file != nullptr) {
    std::fclose(file);
  }
  EXPECT_TRUE(written) << "cannot write the PNG fixture " << path;
  return written;
}

bool WriteJpeg(const std::string& path, const JpegFixture& fixture) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    ADD_FAILURE() << "cannot write the JPEG fixture " << path;
    return false;
  }
  jpeg_compress_struct compressor{};
  jpeg_error_mgr errors{};
  compressor.err = jpeg_std_error(&errors);  // the fixtures are valid: an error ends the test
  jpeg_create_compress(&compressor);
  jpeg_stdio_dest(&compressor, file);
  compressor.image_width = static_cast<JDIMENSION>(fixture.width);
  compressor.image_height = static_cast<JDIMENSION>(fixture.height);
  compressor.input_components = fixture.components;
  // Any count other than 1 or 3 is taken as CMYK.
  compressor.in_color_space =
      fixture.components == 1 ? JCS_GRAYSCALE : (fixture.components == 3 ? JCS_RGB : JCS_CMYK);
  // jpeg_set_defaults depends on in_color_space, so it follows that assignment and precedes the
  // settings it would reset, such as the sampling factors.
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, 100, TRUE);
  // Full-resolution colour: no chroma blending across the edges of the fixtures' blocks.
  compressor.comp_info[0].h_samp_factor = 1;
  compressor.comp_info[0].v_samp_factor = 1;
  if (fixture.components == 4) {
    compressor.write_Adobe_marker = fixture.adobeMarker ? TRUE : FALSE;
  }
  if (fixture.progressive) {
    jpeg_simple_progression(&compressor);
  }
  // Set after jpeg_simple_progression, a grey script replaces its scans; the vector stays alive
  // until the function returns, as scan_info points into it.
  const std::vector<jpeg_scan_info> script =
      fixture.greyScans > 0 ? GreyScanScript(fixture.greyScans) : std::vector<jpeg_scan_info>{};
  if (!script.empty()) {
    compressor.scan_info = script.data();
    compressor.num_scans = static_cast<int>(script.size());
  }
  jpeg_start_compress(&compressor, TRUE);
  const size_t rowBytes = static_cast<size_t>(fixture.width * fixture.components);
  // next_scanline counts the rows written so far, so each round hands over the next row, top
  // first.
  while (compressor.next_scanline < compressor.image_height) {
    // libjpeg's row type is not const, but the compressor only reads the samples.
    JSAMPROW row[1] = {const_cast<JSAMPLE*>(fixture.samples.data()) +
                       compressor.next_scanline * rowBytes};
    jpeg_write_scanlines(&compressor, row, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  std::fclose(file);
  return true;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

testing::AssertionResult RefusedSaying(ImageReader reader, const std::string& path,
                                       const std::string& reason) {
  // Only stderr is captured; anything the reader prints on stdout goes unchecked.
  testing::internal::CaptureStderr();
  const bool refused = reader(path) == nullptr;
  const std::string messages = testing::internal::GetCapturedStderr();
  if (!refused) {
    return testing::AssertionFailure() << "a picture came out of " << path;
  }
  if (messages.find(path) == std::string::npos || messages.find(reason) == std::string::npos) {
    return testing::AssertionFailure()
           << "no message names " << path << " and says \"" << reason << "\": " << messages;
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult RefusedNamingTheFile(ImageReader reader, const std::string& path) {
  // An empty reason is always found, since find("") returns 0, so only the path is checked.
  return RefusedSaying(reader, path, "");
}

testing::AssertionResult MissingQuietly(ImageReader reader, const std::string& path) {
  testing::internal::CaptureStderr();
  const bool refused = reader(path) == nullptr;
  const std::string messages = testing::internal::GetCapturedStderr();
  // A missing file must fail in silence: any stderr output fails the check, as does a returned
  // picture.
  if (!refused || !messages.empty()) {
    return testing::AssertionFailure()
           << "missing " << path << " gave a picture or messages: " << messages;
  }
  return testing::AssertionSuccess();
}
