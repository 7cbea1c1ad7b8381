#pragma once

#include <string>

#include "OutputFolder.h"
#include "Typesetter.h"

namespace assetgen {

// The fonts the game loads, under its own file names, and the DejaVu typeface behind each:
// a serif for the parameters, a serif italic for the move log, a monospaced bold, whose
// digits share one width, for the clocks and scores.
struct GameFont {
  const char* resourceName;
  Typeface typeface;
};

inline constexpr GameFont kGameFonts[] = {
    {"data/font/TIMCYR.TTF", Typeface::Serif},
    {"data/font/Gabriola One.ttf", Typeface::SerifItalic},
    {"data/font/Terminator.ttf", Typeface::MonoBold},
};

// The DejaVu licence, beside the fonts.
inline constexpr const char* kFontLicenceName = "data/font/DejaVu-LICENSE.txt";

// Copies the game's fonts from `fontDir` and their licence from `licenceFile`.
void CopyGameFonts(const OutputFolder& out, const std::string& fontDir,
                   const std::string& licenceFile);

}  // namespace assetgen
