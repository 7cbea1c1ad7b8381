#include "engine/ActivitySpinner.h"

#include <GLES/gl.h>

#include <cmath>
#include <numbers>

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

constexpr int kCornerSteps = 6;
constexpr int kPlateVertices = 2 + 4 * (kCornerSteps + 1);

// A plate with rounded corners, drawn as one fan from its centre.
void DrawPlate() {
  const float inner = ToWorld(kPlateSize / 2.0f - kPlateCorner);
  const float radius = ToWorld(kPlateCorner);
  GLfloat fan[2 * kPlateVertices] = {0.0f, 0.0f};
  int at = 2;
  for (int corner = 0; corner < 4; ++corner) {
    // Counter-clockwise from the top right: each corner's arc turns a quarter about its centre.
    const float cx = (corner == 0 || corner == 3) ? inner : -inner;
    const float cy = corner < 2 ? inner : -inner;
    for (int step = 0; step <= kCornerSteps; ++step) {
      const double angle = (corner + static_cast<double>(step) / kCornerSteps) * std::numbers::pi / 2.0;
      fan[at++] = cx + radius * static_cast<float>(std::cos(angle));
      fan[at++] = cy + radius * static_cast<float>(std::sin(angle));
    }
  }
  fan[at++] = fan[2];  // back to the first point of the rim
  fan[at++] = fan[3];
  SetDrawColor(0.0f, 0.0f, 0.0f, kPlateAlpha);
  FillTriangleFan(fan, kPlateVertices);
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
