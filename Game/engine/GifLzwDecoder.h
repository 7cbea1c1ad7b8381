#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "engine/GifRaster.h"

namespace ImageLib {

// The variable-length-code LZW decoder of GIF image data. Its dictionary holds at most 4096
// codes; once full it keeps decoding with the codes it has until a clear code arrives, as
// encoders that defer the clear code expect.
class GifLzwDecoder {
 public:
  enum class Stop {
    kEndCode,        // the stream's end code
    kPictureFull,    // every pixel written
    kDataEnded,      // the data sub-blocks (or the file) ran out
    kUndefinedCode,  // a code not yet in the dictionary: the stream is broken
  };

  // minimumCodeSize: the image data's first byte, 2 to 8.
  explicit GifLzwDecoder(int minimumCodeSize);

  // Reads the data sub-blocks from file and writes the colour indices into raster.
  Stop Decode(FILE* file, GifRaster& raster);

 private:
  static constexpr int kMaxCodes = 4096;
  static constexpr int kMaxCodeWidth = 12;

  void Clear();
  // Adds previous string + first to the dictionary while there is room.
  void AddCode(int previous, uint8_t first);

  const int m_minimumCodeSize;
  const int m_clearCode;
  const int m_endCode;
  int m_codeWidth = 0;
  int m_nextCode = 0;
  std::array<uint16_t, kMaxCodes> m_prefix{};
  std::array<uint8_t, kMaxCodes> m_suffix{};
  // A string is at most one index per code plus the one appended by a not-yet-defined code.
  std::array<uint8_t, kMaxCodes + 1> m_stack{};
};

}  // namespace ImageLib
