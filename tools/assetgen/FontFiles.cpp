#include "FontFiles.h"

namespace assetgen {

void CopyGameFonts(const OutputFolder& out, const std::string& fontDir,
                   const std::string& licenceFile) {
  for (const CopiedFont& font : kCopiedFonts) {
    out.CopyFrom(fontDir + "/" + DejaVuFileName(font.typeface), font.resourceName);
  }
  out.CopyFrom(licenceFile, kFontLicenceName);
}

}  // namespace assetgen
