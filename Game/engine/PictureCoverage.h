#pragma once

#include <cstdint>
#include <vector>

// What a picture's alpha says about drawing it, worked out once when its texture is made:
// whether every pixel is opaque (it may then be drawn without blending), the part of the
// picture that needs drawing at all (its fully transparent border left out), and a part
// that hides what lies below it.

// A rectangle of picture pixels: columns left..right-1, rows top..bottom-1, rows counted
// from the top.
struct PictureBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const PictureBox&) const = default;
};

struct PictureCoverage {
  bool opaque = false;
  // The pixels that are not fully transparent, grown by one pixel on every side where the
  // picture goes on: a linear filter reads half a pixel beyond what it draws, so the quad
  // must reach past the last visible pixel for its edge to blend in as before. What lies
  // outside samples as fully transparent and, blended, leaves the screen as it is. Empty
  // (0, 0, 0, 0) when every pixel is transparent.
  PictureBox drawn;
  // A rectangle of opaque pixels, found by shrinking the picture from the side with the
  // largest share of pixels that are not opaque until none is left inside: what the picture hides
  // of what lies below it. Empty when no opaque pixel is found that way.
  PictureBox opaqueCore;
};

// `pixels` are width x height 0xAARRGGBB words, rows from the top.
PictureCoverage CoverageOf(const std::vector<std::uint32_t>& pixels, int width, int height);
