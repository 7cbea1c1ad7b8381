#pragma once

// The fonts the game draws with: files under the resource folder and nominal sizes. Start-up
// makes one CFont of each.
struct GameFont {
  const char* file;
  int size;
};

inline constexpr GameFont kFontTimcyr15{"data/font/TIMCYR.TTF", 15};          // parameters
inline constexpr GameFont kFontGabriola30{"data/font/Gabriola One.ttf", 30};  // move log
inline constexpr GameFont kFontTerminator14{"data/font/Terminator.ttf", 14};  // clocks
inline constexpr GameFont kFontTerminator18{"data/font/Terminator.ttf", 18};  // scores
