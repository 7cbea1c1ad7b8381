#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Letterbox.h"
#include "platform/TouchEvent.h"

// Turns SDL's mouse and finger events into touch events in window points. The window shows
// the device's screen letterboxed (Letterbox.h); positions map back through the same scale
// and bars. The mouse is one finger while its left button is held. Mouse events that SDL
// synthesises from touches are dropped, or one tap would press twice. A press whose release
// was lost (the button found up when the mouse moves, a new press of the same button or
// finger, the window hidden) is cancelled, never left held.
class SdlTouchInput {
 public:
  // The window shows `pointsWidth` x `pointsHeight` points in `windowWidth` x `windowHeight`
  // window pixels (as SDL reports mouse positions).
  SdlTouchInput(int pointsWidth, int pointsHeight, int windowWidth, int windowHeight);

  // The window was resized to `windowWidth` x `windowHeight`.
  void SetWindowSize(int windowWidth, int windowHeight);

  // The touch events that `event` makes, in order: none, one, or the cancellation of a press
  // whose release was lost before the event itself.
  std::vector<TouchEvent> Translate(const SDL_Event& event);
  // Cancels every press held: the window was hidden or minimised, and their releases will not
  // reach it.
  std::vector<TouchEvent> CancelAll();

 private:
  struct Finger {
    SDL_TouchID device;
    SDL_FingerID finger;
    PlatformTouch last;  // where it was last reported, with its identity
  };

  void TranslateMouse(TouchEventPhase phase, int x, int y, std::vector<TouchEvent>& events);
  void TranslateFinger(TouchEventPhase phase, const SDL_TouchFingerEvent& e,
                       std::vector<TouchEvent>& events);

  // A window position (pixels, or normalised for fingers) in points.
  PlatformTouch ToPoints(float windowX, float windowY) const;

  float m_pointsWidth;
  float m_pointsHeight;
  int m_windowWidth = 1;
  int m_windowHeight = 1;
  LetterboxRect m_picture;  // where the device's screen is shown, in window pixels
  std::uintptr_t m_lastIdentity = 0;
  PlatformTouch m_mouse;          // the held button's touch; identity 0 while it is up
  std::vector<Finger> m_fingers;  // fingers that are down
};
