#include "engine/ActivitySpinner.h"

#include <GLES/gl.h>

#include <cmath>

#include "engine/Canvas.h"

namespace {

constexpr int kSpokes = 12;
constexpr double kStepsPerSecond = 12.0;
// Canvas pixels: the spokes' inner radius, their length and width, and the dark edge round
// each that keeps a white spoke visible on a light square.
constexpr float kInnerRadius = 18.0f;
constexpr float kSpokeLength = 24.0f;
constexpr float kSpokeWidth = 8.0f;
constexpr float kEdge = 2.0f;
constexpr float kEdgeAlpha = 0.7f;
constexpr float kFaintestSpoke = 0.2f;

// One spoke pointing up from the centre, `alpha` opaque.
void DrawSpoke(float alpha) {
  SetDrawColor(0.0f, 0.0f, 0.0f, kEdgeAlpha * alpha);
  FillRect(ToWorld(-kSpokeWidth / 2.0f - kEdge), ToWorld(kInnerRadius - kEdge),
           ToWorld(kSpokeWidth + 2.0f * kEdge), ToWorld(kSpokeLength + 2.0f * kEdge));
  SetDrawColor(1.0f, 1.0f, 1.0f, alpha);
  FillRect(ToWorld(-kSpokeWidth / 2.0f), ToWorld(kInnerRadius), ToWorld(kSpokeWidth),
           ToWorld(kSpokeLength));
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
  for (int spoke = 0; spoke < kSpokes; ++spoke) {
    // The lead spoke is brightest; each one behind it (clockwise order) is fainter.
    const int behind = (lead - spoke + kSpokes) % kSpokes;
    const float alpha = 1.0f - (1.0f - kFaintestSpoke) * static_cast<float>(behind) / (kSpokes - 1);
    glPushMatrix();
    // Clockwise from twelve o'clock.
    glRotatef(-360.0f * static_cast<float>(spoke) / kSpokes, 0.0f, 0.0f, 1.0f);
    DrawSpoke(alpha);
    glPopMatrix();
  }
  glPopMatrix();
}
