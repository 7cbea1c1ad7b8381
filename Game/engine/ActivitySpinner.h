#pragma once

// The activity spinner drawn centred over the game while the computer thinks: twelve white
// spokes round the canvas centre on a dark rounded plate, the brightest spoke stepping on
// twelve times a second and the ones behind it fading. Main thread, GL context current,
// after DrawFrame (the canvas's world projection in place).

// Draws the spinner as it looks `seconds` after it started.
void DrawActivitySpinner(double seconds);
