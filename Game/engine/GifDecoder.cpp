// GIF87a and GIF89a pictures: the first image of the file, with its transparent colour.

#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/GifLzwDecoder.h"
#include "engine/GifRaster.h"
#include "engine/ImageFile.h"
#include "engine/ImageLib.h"
#include "engine/PictureSize.h"

namespace ImageLib {
namespace {

// Block introducers and the extension label; the flags are bits of a descriptor's packed byte and
// of a graphic control extension's.
constexpr int kExtensionIntroducer = 0x21;
constexpr int kImageSeparator = 0x2C;
constexpr int kTrailer = 0x3B;
constexpr int kGraphicControlLabel = 0xF9;
constexpr uint8_t kColourTableFlag = 0x80;
constexpr uint8_t kInterlaceFlag = 0x40;
constexpr uint8_t kTransparencyFlag = 0x01;

bool ReadBytes(FILE* file, uint8_t* bytes, size_t count) {
  return std::fread(bytes, 1, count, file) == count;
}

int LittleEndian16(const uint8_t* bytes) {
  return bytes[0] | (bytes[1] << 8);
}

// 2^(sizeBits+1) entries of red, green, blue.
bool ReadColourTable(FILE* file, int sizeBits, GifColourTable& table) {
  // sizeBits is three bits, so there are 2 to 256 entries and at most 768 bytes, which rgb holds:
  // sizeBits 3 gives 16 entries and 48 bytes.
  const size_t entries = size_t{2} << sizeBits;
  uint8_t rgb[256 * 3];
  if (!ReadBytes(file, rgb, entries * 3)) {
    return false;
  }
  for (size_t i = 0; i < entries; ++i) {
    // Each entry is opaque 0xFFRRGGBB; entries past the file's table keep their earlier value,
    // which both callers set to zero.
    table[i] = 0xFF000000u | (rgb[i * 3] << 16) | (rgb[i * 3 + 1] << 8) | rgb[i * 3 + 2];
  }
  return true;
}

// Sub-blocks are a length byte and that many bytes, up to a length of 0.
void SkipSubBlocks(FILE* file) {
  for (;;) {
    const int length = std::fgetc(file);
    // A length of 0 ends the chain; end of file (-1) or a failed seek stops the loop too.
    if (length <= 0 || std::fseek(file, length, SEEK_CUR) != 0) {
      return;
    }
  }
}

// The transparent index of a graphic control extension, or the earlier one when it sets none.
std::optional<uint8_t> ReadGraphicControl(FILE* file, std::optional<uint8_t> transparent) {
  const int length = std::fgetc(file);
  if (length <= 0) {
    return transparent;
  }
  // fgetc gives at most 255, so the block fits; its first byte holds the flags and its fourth the
  // transparent index, hence the need for four bytes.
  uint8_t block[255];
  const size_t size = std::fread(block, 1, static_cast<size_t>(length), file);
  if (size == static_cast<size_t>(length)) {
    SkipSubBlocks(file);
  }
  if (size >= 4 && (block[0] & kTransparencyFlag) != 0) {
    return block[3];
  }
  return transparent;
}

// The most colour indices LZW data of that many bytes can stand for. A code of w bits names
// a string shorter than 2^w indices (no more codes are defined yet), and 2^w / w is largest
// at the widest code, 12 bits: at most 4096 indices per 12 bits of the file.
size_t MostIndicesFrom(size_t bytes) {
  // Example: 100 bytes are 800 bits, or 66 whole codes, so 66 * 4096 + 4096 = 274432 indices at
  // most.
  return bytes * 8 / 12 * 4096 + 4096;
}

struct GifScreen {
  std::optional<GifColourTable> globalColours;
  std::optional<uint8_t> transparent;
};

void ReportDecodingStop(GifLzwDecoder::Stop stop, const char* fileName) {
  if (stop == GifLzwDecoder::Stop::kUndefinedCode) {
    std::fprintf(stderr, "GIF file %s: undefined code in the picture data, decoding stops\n",
                 fileName);
  } else if (stop == GifLzwDecoder::Stop::kDataEnded) {
    std::fprintf(stderr, "GIF file %s: the picture data ends early\n", fileName);
  }
}

std::unique_ptr<Image> ReadPicture(FILE* file, const char* fileName, size_t fileBytes,
                                   const GifScreen& screen) {
  uint8_t descriptor[9];
  if (!ReadBytes(file, descriptor, sizeof descriptor)) {
    std::fprintf(stderr, "GIF file %s: truncated image descriptor\n", fileName);
    return nullptr;
  }
  // Bytes 0 to 3 are the image's position on the screen and go unused; width and height follow,
  // then the flags.
  const int width = LittleEndian16(descriptor + 4);
  const int height = LittleEndian16(descriptor + 6);
  const uint8_t flags = descriptor[8];
  if (!IsAllowedPictureSize("GIF", fileName, static_cast<size_t>(width),
                            static_cast<size_t>(height))) {
    return nullptr;
  }
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (pixels > MostIndicesFrom(fileBytes)) {
    std::fprintf(stderr, "GIF file %s: %d x %d pixels cannot come from a file of %zu bytes\n",
                 fileName, width, height, fileBytes);
    return nullptr;
  }
  GifColourTable colours{};
  if ((flags & kColourTableFlag) != 0) {
    // A local colour table takes the place of the global one for this picture; with neither, there
    // is nothing to map indices to.
    if (!ReadColourTable(file, flags & 7, colours)) {
      std::fprintf(stderr, "GIF file %s: truncated colour table\n", fileName);
      return nullptr;
    }
  } else if (screen.globalColours) {
    colours = *screen.globalColours;
  } else {
    std::fprintf(stderr, "GIF file %s: no colour table\n", fileName);
    return nullptr;
  }
  if (screen.transparent) {
    // The transparent index becomes 0, transparent black, in this picture's table; any byte is a
    // valid index into the 256 entries.
    colours[*screen.transparent] = 0;
  }
  const int minimumCodeSize = std::fgetc(file);
  if (minimumCodeSize == EOF) {
    std::fprintf(stderr, "GIF file %s: truncated before its code size\n", fileName);
    return nullptr;
  }
  // Above 8, a single-index code would not fit the byte that colour indices are kept in; size 8
  // gives clear code 256 and end code 257.
  if (minimumCodeSize < 2 || minimumCodeSize > 8) {
    std::fprintf(stderr, "GIF file %s: code size %d outside 2 to 8\n", fileName, minimumCodeSize);
    return nullptr;
  }
  auto picture = std::make_unique<Image>();
  picture->width = width;
  picture->height = height;
  // Every pixel starts as 0, transparent, so rows the data never reaches stay transparent.
  picture->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  GifRaster raster(*picture, colours, (flags & kInterlaceFlag) != 0);
  GifLzwDecoder decoder(minimumCodeSize);
  // A picture whose data ends early or breaks is still returned with what was decoded; only those
  // two stops are reported.
  ReportDecodingStop(decoder.Decode(file, raster), fileName);
  return picture;
}

}  // namespace

std::unique_ptr<Image> ReadGif(const std::string& fileName) {
  const ImageFile file(fileName);
  if (!file.IsOpen()) {
    return nullptr;
  }
  FILE* in = file.Handle();
  const char* name = file.Name().c_str();
  // Bytes 0 to 5 are the signature and version, 6 to 9 the screen size, 10 the flags, and 11 and
  // 12 the background and aspect.
  uint8_t header[13];  // signature, version, logical screen descriptor
  if (!ReadBytes(in, header, sizeof header) ||
      (std::memcmp(header, "GIF87", 5) != 0 && std::memcmp(header, "GIF89", 5) != 0)) {
    std::fprintf(stderr, "GIF file %s: no GIF header\n", name);
    return nullptr;
  }
  GifScreen screen;
  const uint8_t screenFlags = header[10];
  if ((screenFlags & kColourTableFlag) != 0) {
    screen.globalColours.emplace();
    if (!ReadColourTable(in, screenFlags & 7, *screen.globalColours)) {
      std::fprintf(stderr, "GIF file %s: truncated colour table\n", name);
      return nullptr;
    }
  }
  // Before the first image, a graphic control extension sets the transparent index, other
  // extensions are skipped, and any other byte is passed over one at a time.
  for (;;) {
    const int introducer = std::fgetc(in);
    if (introducer == EOF || introducer == kTrailer) {
      std::fprintf(stderr, "GIF file %s: no picture in the file\n", name);
      return nullptr;
    }
    if (introducer == kExtensionIntroducer) {
      if (std::fgetc(in) == kGraphicControlLabel) {
        screen.transparent = ReadGraphicControl(in, screen.transparent);
      } else {
        SkipSubBlocks(in);
      }
    } else if (introducer == kImageSeparator) {
      return ReadPicture(in, name, file.Size(), screen);
    }
  }
}

}  // namespace ImageLib
