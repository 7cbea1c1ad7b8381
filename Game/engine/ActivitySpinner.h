#pragma once

// The activity spinner drawn centred over the game while the computer thinks: twelve white
// spokes with dark edges round the canvas centre, the brightest spoke stepping on twelve
// times a second and the ones behind it fading. It has no backdrop, so the pieces it stands
// over keep their colours and stay readable. Main thread, GL context current, after
// DrawFrame (the canvas's world projection in place).

// Draws the spinner as it looks `seconds` after it started.
void DrawActivitySpinner(double seconds);
