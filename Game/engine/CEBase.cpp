#include "engine/CEBase.h"

#include "engine/CImage.h"
#include "engine/CTouchManager.h"
#include "engine/Drawing.h"
#include "engine/TouchArea.h"

bool CEBase::Contains(const CVector2& size, const TouchRecord& touch) const {
  const CVector2 low = WorldToTouchPixels(CanvasToWorld(m_position.x - size.x / 2),
                                          CanvasToWorld(m_position.y - size.y / 2));
  const CVector2 high = WorldToTouchPixels(CanvasToWorld(m_position.x + size.x / 2),
                                           CanvasToWorld(m_position.y + size.y / 2));
  return low.x < touch.x && touch.x < high.x && low.y < touch.y && touch.y < high.y;
}

void CEBase::DrawCenteredImage(CImage* image) const {
  if (image != nullptr) {
    image->DrawCentered(CanvasToWorld(m_position.x), CanvasToWorld(m_position.y));
  }
}
