#pragma once

// The game's frame, called by the shell once for every frame with the game's framebuffer
// bound: ends the previous frame's finished touches, sets up and clears the canvas, runs the
// screen stack (g_stateManager, if there is one yet) and measures the frame rate.
void DrawFrame();

// The frame rate behind g_frameFactor and g_frameTicks; the last step of DrawFrame.
void MeasureFrameRate();
