#pragma once

#include <functional>
#include <string>

#include "GLTestHarness.h"

inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};

// The colour of a picture's pixel (x, y), y counted from the top row down.
using PicturePainter = std::function<Rgba(int x, int yFromTop)>;

// Writes a PNG of width x height pixels as `paint` colours them, making its folder as needed.
// False when the file cannot be written.
bool WritePaintedPng(const std::string& path, int width, int height, const PicturePainter& paint);
// A PNG of one colour.
bool WriteFilledPng(const std::string& path, int width, int height, Rgba colour);
