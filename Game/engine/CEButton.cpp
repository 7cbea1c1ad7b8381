/*
 * Implements the push button over the first touch in the touch manager. Each Update captures that
 * touch when it begins inside the pressed image's box, clicks when the same touch ends inside, and
 * then picks the image that Draw shows from whether a touch is captured.
 */
#include "engine/CEButton.h"

#include "engine/CImage.h"
#include "engine/CTouchManager.h"

namespace {

CVector2 ImageSize(const CImage* image) {
  // Dereferences the image, so the constructor and SetPressedImage need a non-null pressed image.
  return CVector2(static_cast<float>(image->GetWidth()), static_cast<float>(image->GetHeight()));
}

}  // namespace

CEButton::CEButton(CImage* normalImage, CImage* pressedImage, const CVector2& position,
                   WidgetCallback<> callback)
    : CEBase(position),
      m_size(ImageSize(pressedImage)),
      m_normalImage(normalImage),
      m_pressedImage(pressedImage),
      m_currentImage(normalImage),
      m_callback(callback) {}

void CEButton::SetNormalImage(CImage* image) {
  m_normalImage = image;
  if (!IsPressed()) {
    m_currentImage = image;
  }
}

void CEButton::SetPressedImage(CImage* image) {
  m_pressedImage = image;
  m_size = ImageSize(image);
}

// A release outside keeps the capture until no touch is left, so the button stays pressed
// while any finger is down.
void CEButton::Update(float /*dt*/) {
  if (g_touchManager.GetTouchCount() == 0) {
    m_capturedTouch = kNoTouch;
  } else {
    const TouchRecord& touch = g_touchManager.GetTouch(0);
    const int32_t touchId = g_touchManager.GetTouchId(0);
    // The capture is cleared before the callback runs, so IsPressed is already false inside it.
    if (touch.phase == kTouchPhaseEnded && Contains(m_size, touch) && m_capturedTouch == touchId) {
      m_capturedTouch = kNoTouch;
      m_callback();
    } else if (touch.phase == kTouchPhaseBegan && Contains(m_size, touch) &&
               m_capturedTouch == kNoTouch) {
      m_capturedTouch = touchId;
    }
  }
  m_currentImage = IsPressed() ? m_pressedImage : m_normalImage;
}

void CEButton::Draw() {
  DrawCenteredImage(m_currentImage);
}
