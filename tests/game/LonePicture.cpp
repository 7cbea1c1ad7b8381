/*
 * Decides whether a screenshot shows a given picture by comparing it with two captures of that
 * picture drawn alone, one over black and one over white. Opaque and Clear classify a pixel from
 * those two captures, Count walks the picture's opaque pixels and tallies how many the screen
 * matches, and Shows and ShowsNot turn that tally into gtest results that carry the counts. The
 * screen and both captures are indexed by one pixel number, so they must share one size and RGBA
 * layout.
 */
#include "LonePicture.h"

#include "engine/Canvas.h"

#include <cstdlib>
#include <string>

namespace {

// Fewer telling pixels than this say nothing about which picture is shown.
constexpr size_t kFewestTellingPixels = 30;
// Shows needs at least this share of the telling pixels to match, and ShowsNot at most the next
// one; with 40 telling pixels that is 38 or more, or 20 or fewer.
constexpr double kShownShare = 0.95;
constexpr double kNotShownShare = 0.5;

bool Near(int a, int b, int tolerance) {
  return std::abs(a - b) <= tolerance;
}

struct Tally {
  size_t telling = 0;
  size_t matching = 0;
};

Tally Count(const std::vector<std::uint8_t>& screen, const LonePicture& picture,
            const LonePicture* unlike) {
  Tally tally;
  for (size_t pixel = 0; pixel < picture.PixelCount(); ++pixel) {
    // Pixels the picture leaves clear or only partly covers say nothing about it and are skipped.
    if (!picture.Opaque(pixel)) {
      continue;
    }
    const Rgba colour = picture.Colour(pixel);
    // With a second picture, a pixel counts only where that picture is clear, or is opaque in a
    // colour not alike; where it is partly covered, or opaque in an alike colour, the two cannot
    // be told apart.
    if (unlike != nullptr && !unlike->Clear(pixel) &&
        !(unlike->Opaque(pixel) && !Alike(unlike->Colour(pixel), colour))) {
      continue;
    }
    ++tally.telling;
    tally.matching += Alike(LonePicture::PixelOf(screen, pixel), colour) ? 1 : 0;
  }
  return tally;
}

std::string Describe(const Tally& tally) {
  return std::to_string(tally.matching) + " of " + std::to_string(tally.telling) +
         " telling pixels show the picture's colour";
}

}  // namespace

// Compares red, green and blue within 4 each and ignores alpha.
bool Alike(const Rgba& a, const Rgba& b) {
  return Near(a.r, b.r, 4) && Near(a.g, b.g, 4) && Near(a.b, b.b, 4);
}

LonePicture::LonePicture(GLTestHarness& gl, const std::function<void()>& draw) {
  for (const bool white : {false, true}) {
    gl.DrawCanvasFrame([&] {
      const float shade = white ? 1.0f : 0.0f;
      SetDrawColor(shade, shade, shade, 1.0f);
      FillRect(0, 0, kWorldWidth, kWorldHeight);
      ResetDrawColor();
      draw();
    });
    (white ? m_overWhite : m_overBlack) = gl.Screenshot();
  }
}

Rgba LonePicture::PixelOf(const std::vector<std::uint8_t>& rgba, size_t pixel) {
  const std::uint8_t* const at = &rgba[pixel * 4];
  return {at[0], at[1], at[2], at[3]};
}

bool LonePicture::Opaque(size_t pixel) const {
  const Rgba black = PixelOf(m_overBlack, pixel);
  const Rgba white = PixelOf(m_overWhite, pixel);
  return Near(black.r, white.r, 2) && Near(black.g, white.g, 2) && Near(black.b, white.b, 2);
}

bool LonePicture::Clear(size_t pixel) const {
  const Rgba black = PixelOf(m_overBlack, pixel);
  const Rgba white = PixelOf(m_overWhite, pixel);
  return black.r == 0 && black.g == 0 && black.b == 0 && white.r == 255 && white.g == 255 &&
         white.b == 255;
}

testing::AssertionResult Shows(const std::vector<std::uint8_t>& screen, const LonePicture& picture,
                               const LonePicture* unlike) {
  const Tally tally = Count(screen, picture, unlike);
  if (tally.telling >= kFewestTellingPixels &&
      static_cast<double>(tally.matching) >= kShownShare * static_cast<double>(tally.telling)) {
    return testing::AssertionSuccess() << Describe(tally);
  }
  return testing::AssertionFailure() << Describe(tally);
}

testing::AssertionResult ShowsNot(const std::vector<std::uint8_t>& screen,
                                  const LonePicture& picture, const LonePicture* unlike) {
  const Tally tally = Count(screen, picture, unlike);
  if (tally.telling >= kFewestTellingPixels &&
      static_cast<double>(tally.matching) <= kNotShownShare * static_cast<double>(tally.telling)) {
    return testing::AssertionSuccess() << Describe(tally);
  }
  return testing::AssertionFailure() << Describe(tally);
}
