#pragma once

#include "engine/CVector2.h"

class CImage;
struct TouchRecord;

// A widget that its screen updates and draws every frame, placed by its centre in canvas
// pixels.
class CEBase {
 public:
  CEBase() = default;
  explicit CEBase(const CVector2& position) : m_position(position) {}
  virtual ~CEBase() = default;
  CEBase(const CEBase&) = delete;
  CEBase& operator=(const CEBase&) = delete;

  // dt is the frame's time step in seconds.
  virtual void Update(float dt) = 0;
  virtual void Draw() = 0;
  virtual void SetPosition(const CVector2& position) { m_position = position; }
  virtual CVector2 GetPosition() const { return m_position; }

 protected:
  // Whether the touch lies strictly inside a box of `size` canvas pixels centred on the
  // widget, as the box is drawn.
  bool Contains(const CVector2& size, const TouchRecord& touch) const;
  // Draws the image centred on the widget at its natural size; nothing for null.
  void DrawCenteredImage(CImage* image) const;

  CVector2 m_position;
};
