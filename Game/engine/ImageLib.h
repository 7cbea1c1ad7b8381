#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Decodes picture files (PNG, JPEG, GIF) into 32-bit pixels, with optional alpha masks.
// Pure decoding: nothing here touches GL.
namespace ImageLib {

// No picture side may exceed this many pixels; larger headers are refused before any
// pixel memory is allocated.
constexpr int kMaxImageSide = 8192;

// Nor may a picture hold more pixels than the largest texture the image cache keeps (its
// budget of 50 MiB less the 5 MiB margin, 4 bytes a texel): a larger one could never be drawn,
// and a header of a few bytes must not cost hundreds of megabytes.
constexpr std::size_t kMaxImagePixels = std::size_t{45} * 1024 * 1024 / 4;

// A decoded picture. Each pixel is one word 0xAARRGGBB (blue in the low byte), so in
// memory every pixel is the bytes blue, green, red, alpha. Rows are stored top row first.
class Image {
 public:
  virtual ~Image() = default;

  int32_t width = 0;
  int32_t height = 0;
  // width * height words, or empty for a picture made by a size probe.
  std::vector<uint32_t> pixels;
};

// Decodes the picture for name, probing extensions: ".png" or none tries base + ".png",
// ".jpg" or none tries base + ".jpg", ".tga" (no decoder) or none gives an empty 0 x 0
// picture, ".gif" reads base + ".gif"; any other extension gives nothing. So a name without
// extension never gives null. The extension is matched regardless of case; the file opened
// carries it in lower case. With useMask 1 and no maskName, a mask is looked for at "_" +
// file part, then at name + "_"; a non-empty maskName names the mask instead. The mask's
// blue channel becomes the alpha of a picture of the same, non-empty size (a mask of another
// size is ignored); a mask without its picture gives white with that alpha. Null when
// nothing was found. Callers that need pixels refuse the empty picture.
std::unique_ptr<Image> LoadImage(const std::string& name, int useMask, const std::string& maskName);

// The picture's size from the PNG or JPEG file header, without decoding it; 1 x 1 when no
// header is found (and always for ".gif" and ".tga" names).
void GetImageSize(const std::string& name, int& width, int& height);

// The readers, each given the full file name; null when the file is missing, broken or
// unsupported (a message naming the file says why).
std::unique_ptr<Image> ReadPng(const std::string& fileName);
std::unique_ptr<Image> ReadJpeg(const std::string& fileName);
std::unique_ptr<Image> ReadGif(const std::string& fileName);

// Header readers: a picture with width and height and no pixels, or null.
std::unique_ptr<Image> ReadPngSize(const std::string& fileName);
std::unique_ptr<Image> ReadJpegSize(const std::string& fileName);

}  // namespace ImageLib
