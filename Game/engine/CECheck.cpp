/*
 * Implements the check box over the touch manager's first touch. A touch that begins inside is
 * captured and shows a pressed image, moves switch between pressed and state image by whether the
 * touch is inside, and the captured touch ending inside flips the state, calls the callback and
 * restores the state image. When no pressed image is set, the state image stays.
 */
#include "engine/CECheck.h"

#include "engine/CImage.h"
#include "engine/CTouchManager.h"

CECheck::CECheck(bool checked, CImage* checkedImage, CImage* uncheckedImage,
                 const CVector2& position)
    : CECheck(checked, checkedImage, uncheckedImage, position, WidgetCallback<bool>()) {}

CECheck::CECheck(bool checked, CImage* checkedImage, CImage* uncheckedImage,
                 const CVector2& position, WidgetCallback<bool> callback)
    : CEBase(position),
      m_checked(checked),
      m_checkedImage(checkedImage),
      m_uncheckedImage(uncheckedImage),
      m_size(static_cast<float>(uncheckedImage->GetWidth()),
             static_cast<float>(uncheckedImage->GetHeight())),
      m_currentImage(StateImage()),
      m_callback(callback) {}

void CECheck::SetPressedImages(CImage* pressedChecked, CImage* pressedUnchecked) {
  m_pressedCheckedImage = pressedChecked;
  m_pressedUncheckedImage = pressedUnchecked;
}

void CECheck::SetChecked(bool checked) {
  m_checked = checked;
  m_currentImage = StateImage();
}

void CECheck::Update(float /*dt*/) {
  if (g_touchManager.GetTouchCount() == 0) {
    m_capturedTouch = kNoTouch;
    return;
  }
  const TouchRecord& touch = g_touchManager.GetTouch(0);
  const int32_t touchId = g_touchManager.GetTouchId(0);
  const bool inside = Contains(m_size, touch);
  if (touch.phase == kTouchPhaseEnded && inside && m_capturedTouch == touchId) {
    m_capturedTouch = kNoTouch;
    m_checked = !m_checked;
    m_callback(m_checked);
    ShowStateImage();
  } else if (touch.phase == kTouchPhaseMoved) {
    if (inside) {
      ShowPressedImage();
    } else {
      ShowStateImage();
    }
  } else if (touch.phase == kTouchPhaseBegan && inside && m_capturedTouch == kNoTouch) {
    m_capturedTouch = touchId;
    ShowPressedImage();
  }
}

void CECheck::Draw() {
  DrawCenteredImage(m_currentImage);
}

void CECheck::ShowPressedImage() {
  CImage* pressedImage = m_checked ? m_pressedCheckedImage : m_pressedUncheckedImage;
  if (pressedImage != nullptr) {
    m_currentImage = pressedImage;
  }
}

void CECheck::ShowStateImage() {
  m_currentImage = StateImage();
}
