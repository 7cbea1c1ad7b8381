#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ImageLib.h"

// Writers of tiny picture files for the decoder tests, through the encoders of libpng and
// libjpeg, so that the decoders meet files as real tools write them.

struct PngFixture {
  int width = 0;
  int height = 0;
  int bitDepth = 8;
  int colorType = PNG_COLOR_TYPE_RGBA;
  bool interlaced = false;
  // Rows top first, each packed as the file stores it (16-bit samples big-endian).
  std::vector<uint8_t> samples;
  std::vector<png_color> palette;
  std::vector<uint8_t> paletteAlpha;  // a tRNS chunk for a palette, when not empty
  bool hasTransparentGrey = false;    // a tRNS chunk for grey pictures
  uint16_t transparentGrey = 0;
};

// False (with a test failure) when libpng refuses the fixture.
bool WritePng(const std::string& path, const PngFixture& fixture);

struct JpegFixture {
  int width = 0;
  int height = 0;
  int components = 3;        // 1 grey, 3 RGB, 4 CMYK
  bool adobeMarker = true;   // CMYK only: Adobe's marker, which means inverted inks
  bool progressive = false;  // the library's usual progressive script, a few scans
  // Grey only, 0 for none: a progressive script of this many scans (65 to 127), the DC scan
  // and then each AC coefficient in a scan of its own, the first ones in two halves.
  int greyScans = 0;
  std::vector<uint8_t> samples;  // rows top first, components bytes per pixel
};

bool WriteJpeg(const std::string& path, const JpegFixture& fixture);

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

using ImageReader = std::unique_ptr<ImageLib::Image> (*)(const std::string& fileName);

// Success when reader gives no picture for the file and its message names the file.
testing::AssertionResult RefusedNamingTheFile(ImageReader reader, const std::string& path);

// Success when reader gives no picture for the file and its message names the file and
// holds `reason`.
testing::AssertionResult RefusedSaying(ImageReader reader, const std::string& path,
                                       const std::string& reason);

// Success when reader gives no picture for a missing file and prints nothing.
testing::AssertionResult MissingQuietly(ImageReader reader, const std::string& path);
