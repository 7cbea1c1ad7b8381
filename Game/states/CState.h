#pragma once

#include <cstdint>

// A screen of the game. The screen stack owns its screens: it calls OnEnter when one arrives,
// Update on the top screen once a frame, Draw on every screen from the lowest layer up, and
// deletes a screen when it is removed or switched away.
class CState {
 public:
  CState() = default;
  virtual ~CState() = default;
  CState(const CState&) = delete;
  CState& operator=(const CState&) = delete;

  // Once, when the queued push or switch that brings the screen is applied.
  virtual void OnEnter() = 0;
  // Once a frame while the screen is on top. Zero keeps the whole stack from being drawn this
  // frame; every screen of the game returns 1.
  virtual int Update() = 0;
  virtual void Draw() = 0;
  // A panel that waits for the player's answer: while it is on top, nothing of the shell
  // stands over it or takes a touch from it.
  virtual bool WaitsForAnswer() const { return false; }

  // The stack is kept sorted by layer, lowest first; equal layers keep their order of arrival.
  std::int32_t layer = 0;
};
