/*
 * Gives every widget its hit test and centred drawing, both worked out from the widget's centre in
 * canvas pixels: converted to world units to draw, and on to touch pixels to test a touch.
 */
#include "engine/CEBase.h"

#include "engine/CImage.h"
#include "engine/CTouchManager.h"
#include "engine/Canvas.h"
#include "engine/TouchArea.h"

bool CEBase::Contains(const CVector2& size, const TouchRecord& touch) const {
  const CVector2 low =
      WorldToTouchPixels(ToWorld(m_position.x - size.x / 2), ToWorld(m_position.y - size.y / 2));
  const CVector2 high =
      WorldToTouchPixels(ToWorld(m_position.x + size.x / 2), ToWorld(m_position.y + size.y / 2));
  return low.x < touch.x && touch.x < high.x && low.y < touch.y && touch.y < high.y;
}

void CEBase::DrawCenteredImage(CImage* image) const {
  if (image != nullptr) {
    image->DrawCentered(ToWorld(m_position.x), ToWorld(m_position.y));
  }
}
