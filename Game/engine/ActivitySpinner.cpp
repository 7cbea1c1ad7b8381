#include "engine/ActivitySpinner.h"

#include <GLES/gl.h>

#include <cmath>

#include "engine/Canvas.h"

namespace {

constexpr int kSpokes = 12;
constexpr double kStepsPerSecond = 12.0;
// Canvas pixels: the plate, the spokes' inner radius, their length and width.
constexpr float kPlateSize = 120.0f;
constexpr float kPlateCorner = 16.0f;
constexpr float kInnerRadius = 18.0f;
constexpr float kSpokeLength = 24.0f;
constexpr float kSpokeWidth = 8.0f;
constexpr float kPlateAlpha = 0.6f;
constexpr float kFaintestSpoke = 0.2f;

// A plate with its corners cut off by two overlapping rectangles.
void DrawPlate() {
  const float half = ToWorld(kPlateSize / 2.0f);
  const float corner = ToWorld(kPlateCorner);
  SetDrawColor(0.0f, 0.0f, 0.0f, kPlateAlpha);
  FillRect(-half, -half + corner, 2.0f * half, 2.0f * (half - corner));
  FillRect(-half + corner, -half, 2.0f * (half - corner), corner);
  FillRect(-half + corner, half - corner, 2.0f * (half - corner), corner);
  ResetDrawColor();
}

}  // namespace

void DrawActivitySpinner(double seconds) {
  const int lead = static_cast<int>(std::floor(seconds * kStepsPerSecond)) % kSpokes;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // The canvas centre, whatever the surface's shape: the world spans 20 x 26.6666 units.
  glTranslatef(kWorldWidth / 2.0f, kWorldHeight / 2.0f, 0.0f);
  DrawPlate();
  for (int spoke = 0; spoke < kSpokes; ++spoke) {
    // The lead spoke is brightest; each one behind it (clockwise order) is fainter.
    const int behind = (lead - spoke + kSpokes) % kSpokes;
    const float alpha = 1.0f - (1.0f - kFaintestSpoke) * static_cast<float>(behind) / (kSpokes - 1);
    glPushMatrix();
    // Clockwise from twelve o'clock.
    glRotatef(-360.0f * static_cast<float>(spoke) / kSpokes, 0.0f, 0.0f, 1.0f);
    SetDrawColor(1.0f, 1.0f, 1.0f, alpha);
    FillRect(ToWorld(-kSpokeWidth / 2.0f), ToWorld(kInnerRadius), ToWorld(kSpokeWidth),
             ToWorld(kSpokeLength));
    ResetDrawColor();
    glPopMatrix();
  }
  glPopMatrix();
}
