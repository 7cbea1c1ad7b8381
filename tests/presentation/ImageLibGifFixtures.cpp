/*
 * Builds GIF files byte by byte for the decoder tests. GifCodeWriter packs variable-width codes,
 * and GifLzwEncode feeds it from a map-based dictionary while GifCodeWidth tracks the width a
 * decoder would read each code with. GifFileBuilder appends header, extension, image and trailer
 * blocks to one byte vector in whatever order the caller chains them, and wraps data in
 * length-prefixed sub-blocks. GifInterlacedRowOrder lists the stored row order of an interlaced
 * image, so that tests can lay out their data by passes.
 */
#include "ImageLibGifFixtures.h"

#include <bit>
#include <cstring>
#include <map>
#include <utility>

void GifCodeWriter::Write(int code, int width) {
  // New bits go above the pending ones. Fewer than 8 bits stay pending after each call, so codes
  // of up to 12 bits fit in the 32-bit buffer. For example, clear 4 and then 1, both 3 bits wide,
  // give 0b100 and then 0b001 << 3, which is 0b001100 with 6 bits pending.
  m_bits |= static_cast<uint32_t>(code) << m_bitCount;
  m_bitCount += width;
  while (m_bitCount >= 8) {
    m_bytes.push_back(static_cast<uint8_t>(m_bits & 0xFF));
    m_bits >>= 8;
    m_bitCount -= 8;
  }
}

std::vector<uint8_t> GifCodeWriter::Bytes() const {
  // Works on a copy and pads the pending bits with zeros into one last byte, so the writer can go
  // on writing and Bytes can be called again.
  std::vector<uint8_t> bytes = m_bytes;
  if (m_bitCount > 0) {
    bytes.push_back(static_cast<uint8_t>(m_bits & 0xFF));
  }
  return bytes;
}

namespace {

// Codes are at most 12 bits wide, so the dictionary holds at most 4096 codes.
constexpr int kMaxCodes = 4096;

// The code width a decoder reads with lags one code behind the encoder's dictionary: the
// decoder adds its entry only when the code after it arrives. This follows the decoder.
class GifCodeWidth {
 public:
  explicit GifCodeWidth(int minimumCodeSize) : m_minimumCodeSize(minimumCodeSize) { Clear(); }

  int Width() const { return m_width; }
  void Clear() {
    // After a clear, codes are one bit wider than the code size, and the first free code follows
    // the clear and end codes. For code size 2 that gives width 3 and next 6.
    m_width = m_minimumCodeSize + 1;
    m_next = (1 << m_minimumCodeSize) + 2;
    m_first = true;
  }
  void AfterCode() {
    // The first code after a clear makes no dictionary entry, because there is no previous string
    // to extend.
    if (m_first) {
      m_first = false;
      return;
    }
    // With code size 2, the second code takes next to 7 and the third takes it to 8, which is 1 <<
    // 3, so the width becomes 4. Once next reaches 4096 it stops counting and the width stays put.
    if (m_next < kMaxCodes && ++m_next == (1 << m_width) && m_width < 12) {
      ++m_width;
    }
  }

 private:
  int m_minimumCodeSize;
  int m_width = 0;
  int m_next = 0;
  bool m_first = true;
};

}  // namespace

std::vector<uint8_t> GifLzwEncode(const std::vector<uint8_t>& indices, int minimumCodeSize,
                                  bool deferClear) {
  const int clearCode = 1 << minimumCodeSize;
  GifCodeWriter writer;
  GifCodeWidth width(minimumCodeSize);
  // Maps the code of the current string plus the following index to the code of the longer string.
  // A single index is its own code, so current always holds a code.
  std::map<std::pair<int, uint8_t>, int> dictionary;
  int next = clearCode + 2;
  auto emit = [&](int code) {
    writer.Write(code, width.Width());
    width.AfterCode();
  };
  // The opening clear is written at the initial width and is not counted by AfterCode.
  writer.Write(clearCode, width.Width());
  // With no indices, current stays -1, and the stream holds only the clear and end codes.
  int current = indices.empty() ? -1 : indices[0];
  for (size_t i = 1; i < indices.size(); ++i) {
    const auto found = dictionary.find({current, indices[i]});
    if (found != dictionary.end()) {
      current = found->second;
      continue;
    }
    emit(current);
    // While codes remain, the string plus this index gets the next code. Once the dictionary is
    // full, deferClear leaves it frozen; otherwise a clear follows the emitted code, and the
    // dictionary and width both restart.
    if (next < kMaxCodes) {
      dictionary[{current, indices[i]}] = next++;
    } else if (!deferClear) {
      writer.Write(clearCode, width.Width());
      width.Clear();
      dictionary.clear();
      next = clearCode + 2;
    }
    current = indices[i];
  }
  if (current >= 0) {
    emit(current);
  }
  // The end code, clearCode + 1, is written at whatever width has been reached.
  writer.Write(clearCode + 1, width.Width());
  return writer.Bytes();
}

GifFileBuilder& GifFileBuilder::Header(int width, int height, const std::vector<GifColour>& colours,
                                       const char* signature) {
  m_bytes.insert(m_bytes.end(), signature, signature + std::strlen(signature));
  Word(width);
  Word(height);
  // A table of 2^(sizeBits + 1) entries: 4 colours give countr_zero(4) - 1 = 1. Flag 0x80 marks
  // the table as present, and 0x70 fills the colour resolution bits.
  const int sizeBits = colours.empty() ? 0 : std::countr_zero(colours.size()) - 1;
  m_bytes.push_back(static_cast<uint8_t>((colours.empty() ? 0 : 0x80) | 0x70 | sizeBits));
  m_bytes.push_back(0);  // background colour
  m_bytes.push_back(0);  // aspect
  ColourTable(colours);
  return *this;
}

GifFileBuilder& GifFileBuilder::GraphicControl(std::optional<uint8_t> transparentIndex) {
  // Graphic control extension: introducer, label, block size 4, flags with bit 0 set when an index
  // is given, a delay of 10 as a little-endian word, the index (0 when none) and the terminator.
  const uint8_t block[] = {0x21,
                           0xF9,
                           4,
                           static_cast<uint8_t>(transparentIndex ? 1 : 0),
                           10,
                           0,
                           transparentIndex.value_or(0),
                           0};
  m_bytes.insert(m_bytes.end(), std::begin(block), std::end(block));
  return *this;
}

GifFileBuilder& GifFileBuilder::Comment(const std::string& text) {
  m_bytes.push_back(0x21);
  m_bytes.push_back(0xFE);
  // The comment text is split into sub-blocks in the same way as image data.
  SubBlocks({text.begin(), text.end()});
  return *this;
}

GifFileBuilder& GifFileBuilder::Image(int width, int height,
                                      const std::vector<GifColour>& localColours, bool interlaced,
                                      int minimumCodeSize, const std::vector<uint8_t>& data) {
  m_bytes.push_back(0x2C);
  // The image sits at the origin of the logical screen.
  Word(0);
  Word(0);
  Word(width);
  Word(height);
  const int sizeBits = localColours.empty() ? 0 : std::countr_zero(localColours.size()) - 1;
  // Flag 0x80 marks a local table and 0x40 marks interlacing; sizeBits follows the same rule as in
  // Header.
  m_bytes.push_back(
      static_cast<uint8_t>((localColours.empty() ? 0 : 0x80) | (interlaced ? 0x40 : 0) | sizeBits));
  ColourTable(localColours);
  m_bytes.push_back(static_cast<uint8_t>(minimumCodeSize));
  SubBlocks(data);
  return *this;
}

GifFileBuilder& GifFileBuilder::Trailer() {
  m_bytes.push_back(0x3B);
  return *this;
}

void GifFileBuilder::Word(int value) {
  // Little-endian 16-bit value; any bits above 65535 are dropped.
  m_bytes.push_back(static_cast<uint8_t>(value & 0xFF));
  m_bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void GifFileBuilder::ColourTable(const std::vector<GifColour>& colours) {
  for (const GifColour& colour : colours) {
    m_bytes.insert(m_bytes.end(), {colour.red, colour.green, colour.blue});
  }
}

void GifFileBuilder::SubBlocks(const std::vector<uint8_t>& data) {
  // Chunks of at most 255 bytes, each preceded by its length, then a zero terminator. So 300 bytes
  // give 255, 45, 0, and empty data gives just 0.
  for (size_t start = 0; start < data.size(); start += 255) {
    const size_t length = std::min<size_t>(255, data.size() - start);
    m_bytes.push_back(static_cast<uint8_t>(length));
    m_bytes.insert(m_bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(start),
                   data.begin() + static_cast<std::ptrdiff_t>(start + length));
  }
  m_bytes.push_back(0);
}

std::vector<int> GifInterlacedRowOrder(int height) {
  std::vector<int> rows;
  // The four passes start at rows 0, 4, 2 and 1 and step by 8, 8, 4 and 2. A height of 11 gives 0,
  // 8, 4, 2, 6, 10, 1, 3, 5, 7, 9.
  const int first[] = {0, 4, 2, 1};
  const int step[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int row = first[pass]; row < height; row += step[pass]) {
      rows.push_back(row);
    }
  }
  return rows;
}
