/*
 * Copies each font listed in kCopiedFonts from the DejaVu folder into the output under the game's
 * own name, then copies the licence beside them. A font whose glyph scale is 1 is copied byte for
 * byte; any other is read whole and rewritten through WithGlyphsScaled.
 */
#include "FontFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ScaledFont.h"

namespace assetgen {
namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  // A file that cannot be opened leaves `file` failed, so a missing font throws here instead of
  // yielding empty bytes.
  if (!file) {
    throw std::runtime_error("cannot read the font " + path);
  }
  return bytes.str();
}

}  // namespace

void CopyGameFonts(const OutputFolder& out, const std::string& fontDir,
                   const std::string& licenceFile) {
  for (const CopiedFont& font : kCopiedFonts) {
    const std::string source = fontDir + "/" + DejaVuFileName(font.typeface);
    if (font.glyphScale == 1.0f) {
      out.CopyFrom(source, font.resourceName);
    } else {
      out.WriteText(font.resourceName, WithGlyphsScaled(ReadWhole(source), font.glyphScale));
    }
  }
  out.CopyFrom(licenceFile, kFontLicenceName);
}

}  // namespace assetgen
