/*
 * Maps SDL mouse and finger events to touch events in device points. Translate hands each event to
 * TranslateMouse or TranslateFinger, which track the held mouse press and the fingers that are
 * down. Each new press takes a fresh identity from one counter shared by mouse and fingers, and a
 * press still held when a new one begins is cancelled first. ToPoints undoes the letterbox that
 * SetWindowSize computes, which the constructor does before any translation. CancelAll ends every
 * held press at once.
 */
#include "platform/SdlTouchInput.h"

#include <algorithm>

SdlTouchInput::SdlTouchInput(int pointsWidth, int pointsHeight, int windowWidth, int windowHeight)
    : m_pointsWidth(static_cast<float>(pointsWidth)),
      m_pointsHeight(static_cast<float>(pointsHeight)) {
  SetWindowSize(windowWidth, windowHeight);
}

void SdlTouchInput::SetWindowSize(int windowWidth, int windowHeight) {
  // A zero or negative size counts as 1, so finger positions are never scaled by zero.
  m_windowWidth = std::max(windowWidth, 1);
  m_windowHeight = std::max(windowHeight, 1);
  m_picture = Letterbox(static_cast<int>(m_pointsWidth), static_cast<int>(m_pointsHeight),
                        m_windowWidth, m_windowHeight);
}

PlatformTouch SdlTouchInput::ToPoints(float windowX, float windowY) const {
  PlatformTouch touch;
  // With the picture at x 40, 640 pixels wide, for 320 points, window x 360 gives (360 - 40) * 320
  // / 640 = 160 points; a position in a bar falls below 0 or past the width.
  touch.x = (windowX - static_cast<float>(m_picture.x)) * m_pointsWidth /
            static_cast<float>(m_picture.width);
  touch.y = (windowY - static_cast<float>(m_picture.y)) * m_pointsHeight /
            static_cast<float>(m_picture.height);
  return touch;
}

std::vector<TouchEvent> SdlTouchInput::Translate(const SDL_Event& event) {
  std::vector<TouchEvent> events;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Other buttons make no touch.
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        TranslateMouse(
            event.type == SDL_MOUSEBUTTONDOWN ? TouchEventPhase::kBegan : TouchEventPhase::kEnded,
            event.button.x, event.button.y, events);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        // The button was let go where the window could not see it.
        const bool held = (event.motion.state & SDL_BUTTON_LMASK) != 0;
        // A move with no press held makes nothing, since TranslateMouse ignores it.
        TranslateMouse(held ? TouchEventPhase::kMoved : TouchEventPhase::kCancelled,
                       event.motion.x, event.motion.y, events);
      }
      break;
    case SDL_FINGERDOWN:
      TranslateFinger(TouchEventPhase::kBegan, event.tfinger, events);
      break;
    case SDL_FINGERMOTION:
      TranslateFinger(TouchEventPhase::kMoved, event.tfinger, events);
      break;
    case SDL_FINGERUP:
      TranslateFinger(TouchEventPhase::kEnded, event.tfinger, events);
      break;
    default:
      break;
  }
  return events;
}

std::vector<TouchEvent> SdlTouchInput::CancelAll() {
  std::vector<TouchEvent> events;
  // Identity 0 means no press is held.
  if (m_mouse.identity != 0) {
    events.push_back({TouchEventPhase::kCancelled, m_mouse});
    m_mouse.identity = 0;
  }
  for (const Finger& finger : m_fingers) {
    events.push_back({TouchEventPhase::kCancelled, finger.last});
  }
  m_fingers.clear();
  return events;
}

void SdlTouchInput::TranslateMouse(TouchEventPhase phase, int x, int y,
                                   std::vector<TouchEvent>& events) {
  if (phase == TouchEventPhase::kBegan) {
    // The old press is cancelled at its last position before the new one starts.
    if (m_mouse.identity != 0) {
      events.push_back({TouchEventPhase::kCancelled, m_mouse});
    }
    // Identities start at 1, so 0 never names a press.
    m_mouse.identity = ++m_lastIdentity;
  } else if (m_mouse.identity == 0) {
    return;  // the mouse moves or is released without a press of ours
  }
  const std::uintptr_t identity = m_mouse.identity;
  // ToPoints replaces the whole touch, so the identity is saved before it and restored after.
  m_mouse = ToPoints(static_cast<float>(x), static_cast<float>(y));
  m_mouse.identity = identity;
  events.push_back({phase, m_mouse});
  // Later moves are ignored until the next press.
  if (phase == TouchEventPhase::kEnded || phase == TouchEventPhase::kCancelled) {
    m_mouse.identity = 0;
  }
}

void SdlTouchInput::TranslateFinger(TouchEventPhase phase, const SDL_TouchFingerEvent& e,
                                    std::vector<TouchEvent>& events) {
  auto finger = std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) {
    // A finger is matched by device and finger id together.
    return f.device == e.touchId && f.finger == e.fingerId;
  });
  if (phase == TouchEventPhase::kBegan) {
    if (finger == m_fingers.end()) {
      finger = m_fingers.insert(m_fingers.end(), Finger{e.touchId, e.fingerId, {}});
    } else {
      // A second down for the same finger cancels its previous touch and reuses the entry.
      events.push_back({TouchEventPhase::kCancelled, finger->last});
    }
    finger->last.identity = ++m_lastIdentity;
  } else if (finger == m_fingers.end()) {
    return;
  }
  const std::uintptr_t identity = finger->last.identity;
  // Finger positions come normalised to the window.
  finger->last =
      ToPoints(e.x * static_cast<float>(m_windowWidth), e.y * static_cast<float>(m_windowHeight));
  finger->last.identity = identity;
  events.push_back({phase, finger->last});
  // Only an up removes the finger; otherwise it stays until CancelAll.
  if (phase == TouchEventPhase::kEnded) {
    m_fingers.erase(finger);
  }
}
