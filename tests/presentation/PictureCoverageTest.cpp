/*
 * Checks CoverageOf on small pictures drawn as text. Each case gives the expected opaque flag, the
 * drawn box and the opaque core. In every case the drawn box reaches one pixel beyond the visible
 * pixels and is clipped at the picture's edges. For example, in "transparent border" the visible
 * pixels fill columns and rows 2 to 3, so the drawn box is {1, 1, 5, 5}. The opaque core there is
 * only column 2, rows 2 to 3, which gives {2, 2, 3, 4}. A picture without an opaque pixel expects
 * an empty core of {0, 0, 0, 0}.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/PictureCoverage.h"

namespace {

// A picture drawn in text, one character a pixel: '.' transparent, '+' translucent (alpha
// 1, the faintest), '#' opaque.
std::vector<std::uint32_t> Picture(const std::vector<std::string>& rows) {
  std::vector<std::uint32_t> pixels;
  for (const std::string& row : rows) {
    for (const char pixel : row) {
      pixels.push_back(pixel == '#' ? 0xff808080u : pixel == '+' ? 0x01ffffffu : 0x00ffffffu);
    }
  }
  return pixels;
}

struct CoverageCase {
  const char* what;
  std::vector<std::string> rows;
  bool opaque;
  PictureBox drawn;
  PictureBox opaqueCore;
};

TEST(PictureCoverage, OpaqueFlagDrawnBoxAndOpaqueCore) {
  const CoverageCase cases[] = {
      {"all opaque", {"###", "###"}, true, {0, 0, 3, 2}, {0, 0, 3, 2}},
      {"one faint pixel", {"###", "#+#"}, false, {0, 0, 3, 2}, {0, 0, 3, 1}},
      {"transparent border",
       {"......", "......", "..##..", "..#+..", "......", "......"},
       false,
       {1, 1, 5, 5},
       {2, 2, 3, 4}},
      {"border one pixel wide", {"...", ".#.", "..."}, false, {0, 0, 3, 3}, {1, 1, 2, 2}},
      {"visible at the left and top edges",
       {"#...", "....", "....", "...."},
       false,
       {0, 0, 2, 2},
       {0, 0, 1, 1}},
      {"visible at the right and bottom edges",
       {"....", "....", "....", "...+"},
       false,
       {2, 2, 4, 4},
       {0, 0, 0, 0}},
      {"frame around an opaque middle",
       {"+++++", "+###+", "+###+", "+###+", "+++++"},
       false,
       {0, 0, 5, 5},
       {1, 1, 4, 4}},
      {"all transparent", {"...", "..."}, false, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const CoverageCase& c : cases) {
    // The width comes from the first row, so every case needs at least one row and rows of equal
    // length.
    const int width = static_cast<int>(c.rows[0].size());
    const int height = static_cast<int>(c.rows.size());
    const PictureCoverage coverage = CoverageOf(Picture(c.rows), width, height);
    EXPECT_EQ(c.opaque, coverage.opaque) << c.what;
    // The four edges are printed so that a failure shows the box that was actually computed.
    EXPECT_EQ(c.drawn, coverage.drawn)
        << c.what << ": " << coverage.drawn.left << ", " << coverage.drawn.top << ", "
        << coverage.drawn.right << ", " << coverage.drawn.bottom;
    EXPECT_EQ(c.opaqueCore, coverage.opaqueCore)
        << c.what << ": " << coverage.opaqueCore.left << ", " << coverage.opaqueCore.top << ", "
        << coverage.opaqueCore.right << ", " << coverage.opaqueCore.bottom;
  }
}

}  // namespace
