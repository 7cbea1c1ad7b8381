#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class HeadlessGLSurface;

// The game's drawing on a headless 768 x 1024 framebuffer (one pixel per canvas pixel), with
// the game's resource folder pointed at `resourceFolder` while it lasts.
class HeadlessGame {
 public:
  explicit HeadlessGame(const std::string& resourceFolder);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // False when no GL context could be made (the reason is on the console).
  bool Ready() const { return m_surface != nullptr; }

  // Clears the canvas, draws, and returns the framebuffer's RGBA bytes, top row first.
  std::vector<uint8_t> DrawFrame(const std::function<void()>& draw);

 private:
  std::unique_ptr<HeadlessGLSurface> m_surface;
};

// A rectangle on the design canvas in pixels: origin bottom-left, y upwards.
struct CanvasRect {
  float left = 0;
  float bottom = 0;
  float width = 0;
  float height = 0;

  float Right() const { return left + width; }
  float Top() const { return bottom + height; }
};

// Whether two rectangles share any area.
bool Overlap(const CanvasRect& a, const CanvasRect& b);

// Where the image button that a screen builds from `folder` shows its two looks (for a
// one-look button both are the same), as the button places them. Needs a HeadlessGame.
struct SpritePlacement {
  CanvasRect first;
  CanvasRect second;
  bool twoLooks = false;
};
SpritePlacement PlaceSprite(const std::string& folder);
