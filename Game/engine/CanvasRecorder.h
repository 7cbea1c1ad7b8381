#pragma once

#include "engine/CanvasDraw.h"

// Decides, draw by draw, whether a frame puts anything on the picture that the frame before
// it did not, so that a frame equal to the last one is neither drawn nor shown: the picture
// still holds it. The frame is compared as it is recorded; from its first difference on it is
// drawn, the draws recorded before that first. Knows nothing of GL: the canvas does what each
// step says. Main thread only, like the canvas.
class CanvasRecorder {
 public:
  enum class Step {
    kNothing,     // nothing to draw now
    kDrawRecord,  // the frame differs from here: clear, then draw every draw recorded so far
    kDrawThis,    // the frame differs already: draw the draw just recorded
  };

  // Starts the record of a frame drawn to `target`: kDrawRecord when it is to be drawn whole
  // from its start (asked for, or another target than the last frame's), else kNothing.
  Step Begin(const CanvasTarget& target);
  // Adds a draw with its fan's points (draw.fanPoints pairs; none for a quad).
  Step Record(const CanvasDraw& draw, const float* fanPoints);
  // A texture was uploaded or is about to be freed: a texture name may show another picture
  // than it did. Inside a frame, that frame is drawn from here (kDrawRecord, once, before the
  // texture goes); between frames, the next frame is drawn whole.
  Step TexturesChanged();
  // Ends the frame: kDrawRecord when it differs only in having fewer or more draws at its end.
  Step Finish();

  // The next frame is drawn whole, whatever it records: the picture may have been spoilt.
  void ForceWholeFrame() { m_wholeFrame = true; }

  bool Recording() const { return m_recording; }
  // Current() holds a finished frame whose draws still show what they showed: no frame is
  // open, and no texture has changed since that frame began.
  bool CanRepaint() const { return m_repaintable; }
  // The open frame, or the last one finished, is drawn.
  bool Drawn() const { return m_drawn; }
  const CanvasFrameRecord& Current() const { return m_current; }

 private:
  Step StartDrawing();

  CanvasFrameRecord m_current;
  CanvasFrameRecord m_previous;
  bool m_recording = false;
  bool m_repaintable = false;
  bool m_texturesKept = true;  // since the open or last frame began
  bool m_drawn = false;
  bool m_wholeFrame = true;
};
