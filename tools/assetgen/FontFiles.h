#pragma once

#include <string>

#include "OutputFolder.h"
#include "Typesetter.h"
#include "engine/GameFonts.h"

namespace assetgen {

// The fonts the game loads, under its own file names, and the DejaVu typeface behind each:
// a serif for the parameters, a narrow serif italic for the move log (whose lines must fit
// between the text's left edge and the paper's right edge at a large size), a monospaced bold,
// whose digits share one width, for the clocks and scores.
struct CopiedFont {
  const char* resourceName;
  Typeface typeface;
};

inline constexpr CopiedFont kCopiedFonts[] = {
    {kFontTimcyr15.file, Typeface::Serif},
    {kFontGabriola30.file, Typeface::SerifCondensedItalic},
    {kFontTerminator14.file, Typeface::MonoBold},  // also the scores' size
};

// The DejaVu licence, beside the fonts.
inline constexpr const char* kFontLicenceName = "data/font/DejaVu-LICENSE.txt";

// Copies the game's fonts from `fontDir` and their licence from `licenceFile`.
void CopyGameFonts(const OutputFolder& out, const std::string& fontDir,
                   const std::string& licenceFile);

}  // namespace assetgen
