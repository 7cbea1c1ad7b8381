/*
 * Rescales a font's glyphs by rewriting one field of its "head" table in a copy of the file,
 * reading and writing big-endian integers directly in the bytes. The table directory is walked
 * record by record until the "head" entry is found. That table's checksum is then recomputed, and
 * the whole-file checksum adjustment is derived from the sum over the edited copy. The input
 * string is never modified; every failure throws before a result is returned.
 */
#include "ScaledFont.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr size_t kTableDirectoryStart = 12;
constexpr size_t kTableRecordSize = 16;
constexpr size_t kHeadChecksumAdjustment = 8;
constexpr size_t kHeadUnitsPerEm = 18;
constexpr size_t kHeadSize = 54;
constexpr uint32_t kLargestUnitsPerEm = 16384;  // the format's limit
constexpr uint32_t kChecksumMagic = 0xB1B0AFBA;

// Big-endian unsigned value of `count` bytes (at most 4) starting at `at`, with no bounds check,
// so WithGlyphsScaled checks sizes before each read.
uint32_t Read(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// Stores the low `count` bytes of `value` big-endian, so count 2 with 0x1234 writes 0x12 and then
// 0x34.
void Write(std::string& bytes, size_t at, int count, uint32_t value) {
  for (int i = count - 1; i >= 0; --i) {
    bytes[at + i] = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
}

// The sum of the big-endian 32-bit words of a span, the last one padded with zeros.
uint32_t Checksum(const std::string& bytes, size_t start, size_t length) {
  uint32_t sum = 0;
  for (size_t at = start; at < start + length; at += 4) {
    uint32_t word = 0;
    for (size_t i = 0; i < 4; ++i) {
      const size_t index = at + i;
      word = (word << 8) | (index < start + length ? static_cast<unsigned char>(bytes[index]) : 0u);
    }
    sum += word;
  }
  return sum;
}

}  // namespace

std::string WithGlyphsScaled(const std::string& fontFile, float scale) {
  // Written as a negated test so that NaN is rejected too.
  if (!(scale > 0.0f && scale <= 1.0f)) {
    throw std::runtime_error("a font's glyphs can only be made smaller, not scaled by " +
                             std::to_string(scale));
  }
  if (fontFile.size() < kTableDirectoryStart) {
    throw std::runtime_error("the font file is too short for a table directory");
  }
  const uint32_t tableCount = Read(fontFile, 4, 2);
  // The table count is a 16-bit field; for example, 10 tables need 12 + 10 × 16 = 172 bytes.
  if (fontFile.size() < kTableDirectoryStart + tableCount * kTableRecordSize) {
    throw std::runtime_error("the font file's table directory is cut short");
  }
  for (uint32_t table = 0; table < tableCount; ++table) {
    const size_t record = kTableDirectoryStart + table * kTableRecordSize;
    if (fontFile.compare(record, 4, "head") != 0) {
      continue;
    }
    const size_t start = Read(fontFile, record + 8, 4);
    const size_t length = Read(fontFile, record + 12, 4);
    // Start is compared with the size before length is compared with what remains, so start +
    // length is never formed and cannot overflow.
    if (length < kHeadSize || start > fontFile.size() || fontFile.size() - start < length) {
      throw std::runtime_error("the font file's head table is cut short");
    }
    const uint32_t unitsPerEm = Read(fontFile, start + kHeadUnitsPerEm, 2);
    // For example, an em of 2048 units at scale 0.5 becomes 4096, at 0.125 it reaches exactly
    // 16384 and passes, and at 0.1 it would be 20480 and throws.
    const double scaled = std::round(unitsPerEm / static_cast<double>(scale));
    if (scaled > kLargestUnitsPerEm) {
      throw std::runtime_error("the font's em of " + std::to_string(unitsPerEm) +
                               " units cannot be scaled by " + std::to_string(scale));
    }
    std::string result = fontFile;
    Write(result, start + kHeadUnitsPerEm, 2, static_cast<uint32_t>(scaled));
    // Both checksums are taken with the adjustment at zero.
    Write(result, start + kHeadChecksumAdjustment, 4, 0);
    // The head record's checksum is written before the file sum is taken, so the file sum includes
    // the new value.
    Write(result, record + 4, 4, Checksum(result, start, length));
    Write(result, start + kHeadChecksumAdjustment, 4,
          kChecksumMagic - Checksum(result, 0, result.size()));
    return result;
  }
  throw std::runtime_error("the font file has no head table");
}

}  // namespace assetgen
