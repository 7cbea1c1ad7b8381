#pragma once

#include <string>

#include "OutputFolder.h"
#include "Typesetter.h"
#include "engine/GameFonts.h"

namespace assetgen {

// The fonts the game loads, under its own file names, the DejaVu typeface behind each and
// the size of its glyphs against DejaVu's at the same nominal size: a serif for the
// parameters, a narrow serif italic for the move log, a monospaced bold, whose digits share
// one width, for the clocks and scores.
struct CopiedFont {
  const char* resourceName;
  Typeface typeface;
  float glyphScale = 1.0f;
};

// The log's face, like the calligraphic one it stands in for, writes small for its nominal
// size: at DejaVu's own size the widest line the log can hold, a three-digit move number and
// two moves such as "gxh1=N+", would run 628 pixels from the text's left edge at 200, across
// the scroll bar whose arrows begin at 548. At this scale it takes 341 and ends at 541.
inline constexpr float kMoveLogGlyphScale = 0.54f;

inline constexpr CopiedFont kCopiedFonts[] = {
    {kFontTimcyr15.file, Typeface::Serif},
    {kFontGabriola30.file, Typeface::SerifCondensedItalic, kMoveLogGlyphScale},
    {kFontTerminator14.file, Typeface::MonoBold},  // also the scores' size
};

// The DejaVu licence, beside the fonts.
inline constexpr const char* kFontLicenceName = "data/font/DejaVu-LICENSE.txt";

// Copies the game's fonts from `fontDir` and their licence from `licenceFile`.
void CopyGameFonts(const OutputFolder& out, const std::string& fontDir,
                   const std::string& licenceFile);

}  // namespace assetgen
