#include "engine/CanvasRecorder.h"

#include <algorithm>
#include <cstddef>
#include <utility>

CanvasRecorder::Step CanvasRecorder::Begin(const CanvasTarget& target) {
  // The last frame becomes the one to compare with; the vectors keep their room, so a frame
  // of the usual size allocates nothing.
  std::swap(m_current, m_previous);
  m_current.target = target;
  m_current.draws.clear();
  m_current.fanPoints.clear();
  m_recording = true;
  m_repaintable = false;
  m_texturesKept = true;
  m_drawn = false;
  const bool whole = m_wholeFrame || target != m_previous.target;
  m_wholeFrame = false;
  return whole ? StartDrawing() : Step::kNothing;
}

CanvasRecorder::Step CanvasRecorder::Record(const CanvasDraw& draw, const float* fanPoints) {
  const std::size_t index = m_current.draws.size();
  CanvasDraw& kept = m_current.draws.emplace_back(draw);
  kept.fanFirst = static_cast<int>(m_current.fanPoints.size());
  m_current.fanPoints.insert(m_current.fanPoints.end(), fanPoints, fanPoints + 2 * draw.fanPoints);
  if (m_drawn) {
    return Step::kDrawThis;
  }
  if (index < m_previous.draws.size() && kept == m_previous.draws[index]) {
    // Equal draws so far lie at equal places among the fan points.
    const auto first = m_previous.fanPoints.begin() + kept.fanFirst;
    if (std::equal(first, first + 2 * kept.fanPoints, m_current.fanPoints.begin() + kept.fanFirst)) {
      return Step::kNothing;
    }
  }
  return StartDrawing();
}

CanvasRecorder::Step CanvasRecorder::TexturesChanged() {
  m_texturesKept = false;
  m_repaintable = false;
  if (!m_recording) {
    m_wholeFrame = true;
    return Step::kNothing;
  }
  return m_drawn ? Step::kNothing : StartDrawing();
}

CanvasRecorder::Step CanvasRecorder::Finish() {
  if (!m_recording) {
    return Step::kNothing;
  }
  m_recording = false;
  m_repaintable = m_texturesKept;
  if (m_drawn || m_current.draws.size() == m_previous.draws.size()) {
    return Step::kNothing;
  }
  return StartDrawing();
}

CanvasRecorder::Step CanvasRecorder::StartDrawing() {
  m_drawn = true;
  return Step::kDrawRecord;
}
