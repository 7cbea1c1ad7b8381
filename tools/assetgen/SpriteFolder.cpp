/*
 * Turns full-screen layers into image-button folders. Each look is cropped to its drawn pixels and
 * written as a PNG, and its crop rectangle becomes the shifts recorded in shiftCenter.xml.
 * WritePicture writes a single PNG, cropped or not, with no layout file. An empty second look
 * throws after "_1.png" has already been written but before the XML is written.
 */
#include "SpriteFolder.h"

#include <cstdio>
#include <stdexcept>

#include "DesignCanvas.h"
#include "PngWriter.h"

namespace assetgen {
namespace {

struct CroppedLook {
  Canvas picture;
  SpriteShift shift;
};

CroppedLook Crop(const Canvas& look, const std::string& what) {
  const PixelRect bounds = look.ContentBounds();
  if (bounds.Empty()) {
    throw std::runtime_error(what + " is empty");
  }
  return CroppedLook{look.Cropped(bounds), ShiftFor(bounds.x, bounds.y, bounds.w, bounds.h)};
}

std::string LayoutEntry(const char* name, const SpriteShift& shift) {
  // The fixed text plus two ints leaves most of the 128 bytes for the name; snprintf truncates a
  // longer line rather than overrunning the buffer.
  char line[128];
  std::snprintf(line, sizeof line, "  <image name=\"%s\" shiftX=\"%d\" shiftY=\"%d\"/>\n", name,
                shift.x, shift.y);
  return line;
}

}  // namespace

SpriteShift ShiftFor(int left, int top, int width, int height) {
  // The buttons put the picture's left edge at 384 - shiftX - width / 2 and its bottom edge
  // at 512 + shiftY - height / 2 (integer halves, y upwards).
  SpriteShift shift;
  // Using the comment's halves of 384 and 512: a picture at left 100 and top 200 of size 51 × 51
  // gets x = 384 - 100 - 25 = 259 and y = 512 - 200 - 51 + 25 = 286. Reading back gives a left
  // edge of 384 - 259 - 25 = 100.
  shift.x = kScreenWidth / 2 - left - width / 2;
  shift.y = kScreenHeight / 2 - top - height + height / 2;
  return shift;
}

void WriteSprite(const OutputFolder& out, const std::string& folder, const Canvas& firstLook,
                 const Canvas* secondLook) {
  const CroppedLook first = Crop(firstLook, folder + "/_1.png");
  std::string layout = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<imageSize>\n";
  layout += LayoutEntry("_1.png", first.shift);
  // Each PNG is written as soon as its look is cropped, and its layout line is only added to the
  // string.
  out.Write(folder + "/_1.png", [&](const std::string& path) { WritePng(path, first.picture); });
  if (secondLook != nullptr) {
    const CroppedLook second = Crop(*secondLook, folder + "/_2.png");
    layout += LayoutEntry("_2.png", second.shift);
    out.Write(folder + "/_2.png", [&](const std::string& path) { WritePng(path, second.picture); });
  }
  layout += "</imageSize>\n";
  // The layout is written last, once every listed PNG exists.
  out.WriteText(folder + "/shiftCenter.xml", layout);
}

void WritePicture(const OutputFolder& out, const std::string& relative, const Canvas& picture,
                  Cropping cropping) {
  if (cropping == Cropping::None) {
    out.Write(relative, [&](const std::string& path) { WritePng(path, picture); });
    return;
  }
  const PixelRect bounds = picture.ContentBounds();
  if (bounds.Empty()) {
    throw std::runtime_error(relative + " is empty");
  }
  const Canvas cropped = picture.Cropped(bounds);
  out.Write(relative, [&](const std::string& path) { WritePng(path, cropped); });
}

}  // namespace assetgen
