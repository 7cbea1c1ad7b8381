/*
 * Both functions share one scale, the smaller of the area-to-picture ratios for width and height,
 * so the limiting side fills the area. Letterbox centres the scaled rectangle; FitInside only ever
 * shrinks.
 */
#include "platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace {

// The factor that makes the picture as large as fits the area.
double FitScale(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
  // A picture with no width or height gets scale 0, which Scaled turns into sides of 1 pixel.
  if (pictureWidth <= 0 || pictureHeight <= 0) {
    return 0.0;
  }
  return std::min(static_cast<double>(areaWidth) / pictureWidth,
                  static_cast<double>(areaHeight) / pictureHeight);
}

int Scaled(int length, double scale) {
  return std::max(1, static_cast<int>(std::lround(length * scale)));
}

}  // namespace

LetterboxRect Letterbox(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
  const double scale = FitScale(pictureWidth, pictureHeight, areaWidth, areaHeight);
  LetterboxRect rect;
  // Rounding may overshoot by a pixel, so each side is clamped to the area, and never below 1.
  // Example: 1920 x 1080 in 800 x 600 gives scale 0.4167, 800 x 450, y = 75.
  rect.width = std::min(Scaled(pictureWidth, scale), std::max(areaWidth, 1));
  rect.height = std::min(Scaled(pictureHeight, scale), std::max(areaHeight, 1));
  rect.x = std::max(0, (areaWidth - rect.width) / 2);
  rect.y = std::max(0, (areaHeight - rect.height) / 2);
  return rect;
}

FittedSize FitInside(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
  const double scale = std::min(1.0, FitScale(pictureWidth, pictureHeight, areaWidth, areaHeight));
  return FittedSize{Scaled(pictureWidth, scale), Scaled(pictureHeight, scale)};
}
