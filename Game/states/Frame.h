#pragma once

// The game's frame, called by the shell once for every frame with the game's framebuffer
// bound: ends the previous frame's finished touches, begins the canvas frame, runs the screen
// stack (g_stateManager, if there is one yet) and measures the frame rate. The caller draws
// what it shows over the game and ends the canvas frame (FinishCanvasFrame), which says
// whether the frame differs from the last one and is to be presented.
void DrawFrame();

// The frame rate behind g_frameFactor and g_frameTicks; the last step of DrawFrame.
void MeasureFrameRate();
