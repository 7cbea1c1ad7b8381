/*
 * Runs one frame of the game for the shell, its steps in a fixed order.
 */
#include "states/Frame.h"

#include "engine/CTouchManager.h"
#include "engine/Canvas.h"
#include "states/CFrameRateMeter.h"
#include "states/CStateManager.h"

void DrawFrame() {
  g_touchManager.EndFrame();
  BeginCanvasFrame();
  if (g_stateManager != nullptr) {
    g_stateManager->Update();
  }
  MeasureFrameRate();
}

void MeasureFrameRate() {
  // One meter, made at the first call, serves every frame of the run.
  static CFrameRateMeter meter;
  meter.Measure();
}
