#include "platform/SdlTouchInput.h"

#include <algorithm>

SdlTouchInput::SdlTouchInput(int pointsWidth, int pointsHeight, int windowWidth, int windowHeight)
    : m_pointsWidth(static_cast<float>(pointsWidth)),
      m_pointsHeight(static_cast<float>(pointsHeight)) {
  SetWindowSize(windowWidth, windowHeight);
}

void SdlTouchInput::SetWindowSize(int windowWidth, int windowHeight) {
  m_windowWidth = std::max(windowWidth, 1);
  m_windowHeight = std::max(windowHeight, 1);
  m_picture = Letterbox(static_cast<int>(m_pointsWidth), static_cast<int>(m_pointsHeight),
                        m_windowWidth, m_windowHeight);
}

PlatformTouch SdlTouchInput::ToPoints(float windowX, float windowY) const {
  PlatformTouch touch;
  touch.x = (windowX - static_cast<float>(m_picture.x)) * m_pointsWidth /
            static_cast<float>(m_picture.width);
  touch.y = (windowY - static_cast<float>(m_picture.y)) * m_pointsHeight /
            static_cast<float>(m_picture.height);
  return touch;
}

std::optional<TouchEvent> SdlTouchInput::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return std::nullopt;
      }
      return TranslateMouse(
          event.type == SDL_MOUSEBUTTONDOWN ? TouchEventPhase::kBegan : TouchEventPhase::kEnded,
          event.button.x, event.button.y);
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) {
        return std::nullopt;
      }
      return TranslateMouse(TouchEventPhase::kMoved, event.motion.x, event.motion.y);
    case SDL_FINGERDOWN:
      return TranslateFinger(TouchEventPhase::kBegan, event.tfinger);
    case SDL_FINGERMOTION:
      return TranslateFinger(TouchEventPhase::kMoved, event.tfinger);
    case SDL_FINGERUP:
      return TranslateFinger(TouchEventPhase::kEnded, event.tfinger);
    default:
      return std::nullopt;
  }
}

std::optional<TouchEvent> SdlTouchInput::TranslateMouse(TouchEventPhase phase, int x, int y) {
  if (phase == TouchEventPhase::kBegan) {
    m_mouseIdentity = ++m_lastIdentity;
  } else if (m_mouseIdentity == 0) {
    return std::nullopt;  // the mouse moves or is released without a press of ours
  }
  TouchEvent event;
  event.phase = phase;
  event.touch = ToPoints(static_cast<float>(x), static_cast<float>(y));
  event.touch.identity = m_mouseIdentity;
  if (phase == TouchEventPhase::kEnded) {
    m_mouseIdentity = 0;
  }
  return event;
}

std::optional<TouchEvent> SdlTouchInput::TranslateFinger(TouchEventPhase phase,
                                                         const SDL_TouchFingerEvent& e) {
  auto finger = std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) {
    return f.device == e.touchId && f.finger == e.fingerId;
  });
  if (phase == TouchEventPhase::kBegan) {
    if (finger == m_fingers.end()) {
      finger = m_fingers.insert(m_fingers.end(), Finger{e.touchId, e.fingerId, 0});
    }
    finger->identity = ++m_lastIdentity;
  } else if (finger == m_fingers.end()) {
    return std::nullopt;
  }
  TouchEvent event;
  event.phase = phase;
  // Finger positions come normalised to the window.
  event.touch =
      ToPoints(e.x * static_cast<float>(m_windowWidth), e.y * static_cast<float>(m_windowHeight));
  event.touch.identity = finger->identity;
  if (phase == TouchEventPhase::kEnded) {
    m_fingers.erase(finger);
  }
  return event;
}
