#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A small GIF writer for the decoder tests: the file's blocks one by one, and an LZW encoder
// of its own, so that tests can also write the broken streams no real encoder makes.

struct GifColour {
  uint8_t red, green, blue;
};

// Codes of a chosen width, packed least significant bit first as GIF stores them.
class GifCodeWriter {
 public:
  void Write(int code, int width);
  std::vector<uint8_t> Bytes() const;

 private:
  std::vector<uint8_t> m_bytes;
  uint32_t m_bits = 0;
  int m_bitCount = 0;
};

// LZW-encodes colour indices (each below 2^minimumCodeSize), starting with a clear code and
// ending with the end code. When the dictionary fills up, a clear code follows, unless
// deferClear: then the encoder goes on with the full dictionary.
std::vector<uint8_t> GifLzwEncode(const std::vector<uint8_t>& indices, int minimumCodeSize,
                                  bool deferClear = false);

class GifFileBuilder {
 public:
  // "GIF89a" and the logical screen, with a global table when colours is not empty
  // (its size a power of two from 2 to 256).
  GifFileBuilder& Header(int width, int height, const std::vector<GifColour>& colours,
                         const char* signature = "GIF89a");
  GifFileBuilder& GraphicControl(std::optional<uint8_t> transparentIndex);
  GifFileBuilder& Comment(const std::string& text);
  // An image descriptor, its optional local table, the code size byte and the data
  // sub-blocks.
  GifFileBuilder& Image(int width, int height, const std::vector<GifColour>& localColours,
                        bool interlaced, int minimumCodeSize, const std::vector<uint8_t>& data);
  GifFileBuilder& Trailer();
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }

 private:
  void Word(int value);
  void ColourTable(const std::vector<GifColour>& colours);
  void SubBlocks(const std::vector<uint8_t>& data);

  std::vector<uint8_t> m_bytes;
};

// The order in which an interlaced picture's rows are stored.
std::vector<int> GifInterlacedRowOrder(int height);
