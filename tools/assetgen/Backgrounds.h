#pragma once

#include "Canvas.h"

namespace assetgen {

// The full-screen backgrounds of the screens.

// A dark walnut table top for the board screen.
Canvas TableBackground();

// A deep warm background with a faint chequer for the menus.
Canvas MenuBackground();

// Darkens the canvas towards its corners.
void DrawVignette(Canvas& canvas, float strength);

}  // namespace assetgen
