#include "engine/GifLzwDecoder.h"

namespace ImageLib {
namespace {

// The codes of GIF image data: packed least significant bit first into data sub-blocks,
// each a length byte followed by that many bytes, ended by a length of 0.
class GifCodeReader {
 public:
  explicit GifCodeReader(FILE* file) : m_file(file) {}

  // The next code of width bits, or -1 once the data has run out.
  int Read(int width) {
    while (m_bitCount < width) {
      const int byte = NextByte();
      if (byte < 0) {
        return -1;
      }
      m_bits |= static_cast<uint32_t>(byte) << m_bitCount;
      m_bitCount += 8;
    }
    const int code = static_cast<int>(m_bits & ((1u << width) - 1));
    m_bits >>= width;
    m_bitCount -= width;
    return code;
  }

 private:
  int NextByte() {
    if (m_position == m_blockSize && !ReadBlock()) {
      return -1;
    }
    return m_block[m_position++];
  }

  bool ReadBlock() {
    if (m_ended) {
      return false;
    }
    const int length = std::fgetc(m_file);
    if (length <= 0) {
      m_ended = true;
      return false;
    }
    m_blockSize = std::fread(m_block.data(), 1, static_cast<size_t>(length), m_file);
    m_position = 0;
    m_ended = m_blockSize < static_cast<size_t>(length);
    return m_blockSize > 0;
  }

  FILE* m_file;
  std::array<uint8_t, 255> m_block{};
  size_t m_blockSize = 0;
  size_t m_position = 0;
  bool m_ended = false;
  uint32_t m_bits = 0;
  int m_bitCount = 0;
};

}  // namespace

GifLzwDecoder::GifLzwDecoder(int minimumCodeSize)
    : m_minimumCodeSize(minimumCodeSize),
      m_clearCode(1 << minimumCodeSize),
      m_endCode(m_clearCode + 1) {
  Clear();
}

void GifLzwDecoder::Clear() {
  m_codeWidth = m_minimumCodeSize + 1;
  m_nextCode = m_endCode + 1;
}

void GifLzwDecoder::AddCode(int previous, uint8_t first) {
  if (m_nextCode == kMaxCodes) {
    return;
  }
  m_prefix[m_nextCode] = static_cast<uint16_t>(previous);
  m_suffix[m_nextCode] = first;
  ++m_nextCode;
  if (m_nextCode == (1 << m_codeWidth) && m_codeWidth < kMaxCodeWidth) {
    ++m_codeWidth;
  }
}

GifLzwDecoder::Stop GifLzwDecoder::Decode(FILE* file, GifRaster& raster) {
  GifCodeReader codes(file);
  int previous = -1;  // none right after a clear code
  uint8_t previousFirst = 0;
  for (;;) {
    const int code = codes.Read(m_codeWidth);
    if (code < 0) {
      return Stop::kDataEnded;
    }
    if (code == m_clearCode) {
      Clear();
      previous = -1;
      continue;
    }
    if (code == m_endCode) {
      return Stop::kEndCode;
    }
    // After a clear only a single index is defined; otherwise every code below the next
    // free one, and the next free one itself (previous string + its first index).
    if (previous < 0 ? code > m_clearCode : code > m_nextCode) {
      return Stop::kUndefinedCode;
    }
    size_t top = 0;
    int walk = code;
    if (code == m_nextCode) {
      m_stack[top++] = previousFirst;
      walk = previous;
    }
    while (walk > m_endCode) {
      m_stack[top++] = m_suffix[walk];
      walk = m_prefix[walk];
    }
    const auto first = static_cast<uint8_t>(walk);
    m_stack[top++] = first;
    if (previous >= 0) {
      AddCode(previous, first);
    }
    previous = code;
    previousFirst = first;
    while (top > 0) {
      if (!raster.Put(m_stack[--top])) {
        return Stop::kPictureFull;
      }
    }
  }
}

}  // namespace ImageLib
