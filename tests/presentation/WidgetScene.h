#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GLTestHarness.h"
#include "TestPictures.h"
#include "engine/CVector2.h"
#include "engine/Sound.h"
#include "platform/TemporaryFolder.h"
#include "platform/TouchEvent.h"

// What the tests of buttons, text and widgets work in: headless GL as a device sees it, a
// resource folder of the test's own that the test fills with pictures, layouts and fonts,
// touches sent as the platform sends them, and the sound effects asked for.
class WidgetScene {
 public:
  explicit WidgetScene(const char* deviceName = "ipad");
  ~WidgetScene();
  WidgetScene(const WidgetScene&) = delete;
  WidgetScene& operator=(const WidgetScene&) = delete;

  bool Ready() const { return gl.Ready(); }

  // Resources, by their names under the resource folder (folders are made as needed).
  void CopyResource(const std::string& source, const std::string& name) const;
  void WriteResource(const std::string& name, const std::string& text) const;
  void WritePicture(const std::string& name, int width, int height,
                    const PicturePainter& paint) const;
  void WriteFilled(const std::string& name, int width, int height, Rgba colour) const;
  // A sprite folder: "_1.png" (and "_2.png" when `second` is not null) filled with the
  // colours, and "shiftCenter.xml" with the shifts.
  struct SpriteImage {
    int width, height;
    Rgba colour;
    int shiftX, shiftY;
  };
  void WriteSpriteFolder(const std::string& folder, const SpriteImage& first,
                         const SpriteImage* second = nullptr) const;

  // Framebuffer pixels of a canvas point on this device.
  CVector2 CanvasToPixels(float canvasX, float canvasY) const;
  // One finger, at framebuffer pixels (origin bottom-left).
  void Press(std::uintptr_t finger, CVector2 pixels);
  void Move(std::uintptr_t finger, CVector2 pixels);
  void Release(std::uintptr_t finger);
  // The start of a frame for the touch readers.
  void NextFrame();

  // The smallest box of framebuffer pixels (origin bottom-left) holding every pixel brighter
  // than half in red, green or blue; empty when there is none.
  struct Box {
    int left = 0, bottom = 0, right = -1, top = -1;
    bool Empty() const { return right < left; }
  };
  Box InkBox() const;

  // The effects played, in order.
  std::vector<int> effects;

  TemporaryFolder resources;
  GLTestHarness gl;

 private:
  void Send(TouchEventPhase phase, std::uintptr_t finger, CVector2 pixels);

  PlaySoundReplacement m_previousPlaySound;
};
