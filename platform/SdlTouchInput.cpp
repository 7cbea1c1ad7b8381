#include "platform/SdlTouchInput.h"

#include <algorithm>

SdlTouchInput::SdlTouchInput(int pointsWidth, int pointsHeight, int windowWidth, int windowHeight)
    : m_pointsPerWindowPixelX(static_cast<float>(pointsWidth) / static_cast<float>(windowWidth)),
      m_pointsPerWindowPixelY(static_cast<float>(pointsHeight) / static_cast<float>(windowHeight)),
      m_pointsWidth(static_cast<float>(pointsWidth)),
      m_pointsHeight(static_cast<float>(pointsHeight)) {}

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
  event.touch.identity = m_mouseIdentity;
  event.touch.x = static_cast<float>(x) * m_pointsPerWindowPixelX;
  event.touch.y = static_cast<float>(y) * m_pointsPerWindowPixelY;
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
  event.touch.identity = finger->identity;
  // Finger positions come normalised to the window.
  event.touch.x = e.x * m_pointsWidth;
  event.touch.y = e.y * m_pointsHeight;
  if (phase == TouchEventPhase::kEnded) {
    m_fingers.erase(finger);
  }
  return event;
}
