/*
 * Covers the world's full width in black at 0.8 alpha, then restores the colour.
 */
#include "states/Veil.h"

#include "engine/Canvas.h"

void DrawVeil() {
  SetDrawColor(0, 0, 0, 0.8f);
  FillRect(0, 0, kWorldWidth, 26.666666f);
  ResetDrawColor();
}
