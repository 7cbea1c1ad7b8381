#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Letterbox.h"
#include "platform/TouchEvent.h"

// Turns SDL's mouse and finger events into touch events in window points. The window shows
// the device's screen letterboxed (Letterbox.h); positions map back through the same scale
// and bars. The mouse is one finger while its left button is held. Mouse events that SDL
// synthesises from touches are dropped, or one tap would press twice.
class SdlTouchInput {
 public:
  // The window shows `pointsWidth` x `pointsHeight` points in `windowWidth` x `windowHeight`
  // window pixels (as SDL reports mouse positions).
  SdlTouchInput(int pointsWidth, int pointsHeight, int windowWidth, int windowHeight);

  // The window was resized to `windowWidth` x `windowHeight`.
  void SetWindowSize(int windowWidth, int windowHeight);

  // The touch event that `event` makes, if it makes one.
  std::optional<TouchEvent> Translate(const SDL_Event& event);

 private:
  struct Finger {
    SDL_TouchID device;
    SDL_FingerID finger;
    std::uintptr_t identity;
  };

  std::optional<TouchEvent> TranslateMouse(TouchEventPhase phase, int x, int y);
  std::optional<TouchEvent> TranslateFinger(TouchEventPhase phase, const SDL_TouchFingerEvent& e);

  // A window position (pixels, or normalised for fingers) in points.
  PlatformTouch ToPoints(float windowX, float windowY) const;

  float m_pointsWidth;
  float m_pointsHeight;
  int m_windowWidth = 1;
  int m_windowHeight = 1;
  LetterboxRect m_picture;  // where the device's screen is shown, in window pixels
  std::uintptr_t m_lastIdentity = 0;
  std::uintptr_t m_mouseIdentity = 0;  // 0 while the button is up
  std::vector<Finger> m_fingers;       // fingers that are down
};
