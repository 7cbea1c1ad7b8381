#include "states/CFrameRateMeter.h"

#include <algorithm>

#include "states/GameGlobals.h"

void CFrameRateMeter::Measure() {
  if (!m_started) {
    m_runClock.Reset();
    m_secondClock.Reset();
    m_started = true;
  }
  m_frameCount += 1.0;
  if (m_secondClock.GetElapsed() >= 1.0) {
    m_measuredRate = m_frameCount;
    m_frameCount = 0.0;
    m_secondClock.Reset();
  }
  const double now = m_runClock.GetElapsed();

  float factor = static_cast<float>(60.0 / m_measuredRate);
  g_frameFactor = factor;
  if (factor > 6.0f || factor < 0.95f) {
    factor = 1.0f;
    g_frameFactor = 1.0f;
    m_measuredRate = 60.0;
  }

  const float ticks = static_cast<float>((now - m_lastTime) * 60.0);
  g_frameTicks = ticks;
  m_lastTime = now;

  // A frame more than 1.2 times longer or shorter than the factor says. Frames longer than
  // six ticks (the engine searched) never set the factor.
  const bool offPace = ticks <= 6.0f && std::max(factor, ticks) / std::min(factor, ticks) > 1.2f;
  if (offPace) {
    // A frame of no measurable length says nothing about the rate.
    if (m_offPace && ticks > 0.0f) {
      g_frameFactor = ticks;
      m_measuredRate = static_cast<double>(60.0f / ticks);
    }
    m_offPace = true;
  } else {
    m_offPace = false;
  }
}
