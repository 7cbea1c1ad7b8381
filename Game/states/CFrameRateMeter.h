#pragma once

#include "engine/CTimer.h"

// Measures the frame rate and turns it into the speed factor g_frameFactor (60 / frames per
// second, so animations take the same time at any rate; 1 outside 10 to 63 frames per
// second) and g_frameTicks (the last frame's length in sixtieths of a second, which the
// clocks add up). Rates are counted over whole seconds; a frame off the pace twice in a row
// sets the factor from its own length at once.
class CFrameRateMeter {
 public:
  // Once a frame, as the frame's last step.
  void Measure();

 private:
  bool m_started = false;
  CTimer m_runClock;     // since the first frame: the time base of frame lengths
  CTimer m_secondClock;  // the current counting window
  double m_frameCount = 0.0;
  double m_measuredRate = 60.0;
  double m_lastTime = 0.0;
  bool m_offPace = false;  // the previous frame was off the pace too
};
