/*
 * Sets up and tears down the shared state a widget test runs in, and converts between canvas
 * coordinates, framebuffer pixels and platform touch points. The constructor points the resource
 * folder at a temporary folder, clears the touch manager and the clicked and held sprite lists,
 * and swaps sound playback for a recorder into `effects`. The destructor undoes each of these so
 * the next test starts clean. Resource writers put pictures and layouts under that folder, and
 * InkBox reads the drawn screen back.
 */
#include "WidgetScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/CMenuSprite.h"
#include "engine/CTouchManager.h"
#include "platform/DeviceProfile.h"
#include "platform/Folders.h"

namespace {

// Resolves a name inside the folder and creates its parent folders, so names such as
// "button/_1.png" can be written directly.
std::string PreparedPath(const TemporaryFolder& folder, const std::string& name) {
  const std::string path = folder.File(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  return path;
}

// One "image" element of a shiftCenter.xml layout, in the form the sprite layout reader parses.
std::string LayoutEntry(const char* name, int shiftX, int shiftY) {
  return "  <image name=\"" + std::string(name) + "\" shiftX=\"" + std::to_string(shiftX) +
         "\" shiftY=\"" + std::to_string(shiftY) + "\"/>\n";
}

}  // namespace

WidgetScene::WidgetScene(const char* deviceName) : gl(deviceName) {
  SetResourceFolder(resources.Path());
  g_touchManager.Reset();
  g_clickedSprites.clear();
  g_heldSprites.clear();
  // Effects are recorded in the order played instead of being sounded; the replaced player is kept
  // for the destructor.
  m_previousPlaySound = ReplacePlaySound([this](int effect) { effects.push_back(effect); });
}

WidgetScene::~WidgetScene() {
  ReplacePlaySound(m_previousPlaySound);
  g_touchManager.Reset();
  g_clickedSprites.clear();
  g_heldSprites.clear();
  SetResourceFolder("");
}

void WidgetScene::CopyResource(const std::string& source, const std::string& name) const {
  std::filesystem::copy_file(source, PreparedPath(resources, name),
                             std::filesystem::copy_options::overwrite_existing);
}

void WidgetScene::WriteResource(const std::string& name, const std::string& text) const {
  std::ofstream(PreparedPath(resources, name), std::ios::binary) << text;
}

void WidgetScene::WritePicture(const std::string& name, int width, int height,
                               const PicturePainter& paint) const {
  // No PreparedPath here: WritePaintedPng makes the folder itself.
  EXPECT_TRUE(WritePaintedPng(resources.File(name), width, height, paint)) << name;
}

void WidgetScene::WriteFilled(const std::string& name, int width, int height, Rgba colour) const {
  EXPECT_TRUE(WriteFilledPng(resources.File(name), width, height, colour)) << name;
}

void WidgetScene::WriteSpriteFolder(const std::string& folder, const SpriteImage& first,
                                    const SpriteImage* second) const {
  // The layout always lists "_1.png"; "_2.png" and its entry are added only with a second image.
  std::string layout = "<imageSize>\n" + LayoutEntry("_1.png", first.shiftX, first.shiftY);
  WriteFilled(folder + "/_1.png", first.width, first.height, first.colour);
  if (second != nullptr) {
    layout += LayoutEntry("_2.png", second->shiftX, second->shiftY);
    WriteFilled(folder + "/_2.png", second->width, second->height, second->colour);
  }
  WriteResource(folder + "/shiftCenter.xml", layout + "</imageSize>\n");
}

// The canvas is 768 x 1024 stretched over the framebuffer on each axis; on a 640 x 960
// framebuffer, canvas (384, 512) becomes pixel (320, 480).
CVector2 WidgetScene::CanvasToPixels(float canvasX, float canvasY) const {
  return CVector2(canvasX * static_cast<float>(gl.Width()) / 768.0f,
                  canvasY * static_cast<float>(gl.Height()) / 1024.0f);
}

// The platform reports window points from the top left; the touch manager turns them back
// into framebuffer pixels.
void WidgetScene::Send(TouchEventPhase phase, std::uintptr_t finger, CVector2 pixels) {
  // Turns bottom-left framebuffer pixels into top-left window points: y is flipped against the
  // height, then both axes are divided by the device scale. With scale 2 and height 960, pixel y
  // 100 becomes (960 - 100) / 2 = 430.
  const float scale = static_cast<float>(CurrentDevice().scale);
  TouchEvent event;
  event.phase = phase;
  event.touch.identity = finger;
  event.touch.x = pixels.x / scale;
  event.touch.y = (static_cast<float>(gl.Height()) - pixels.y) / scale;
  g_touchManager.HandleEvent(event);
}

void WidgetScene::Press(std::uintptr_t finger, CVector2 pixels) {
  Send(TouchEventPhase::kBegan, finger, pixels);
}

void WidgetScene::Move(std::uintptr_t finger, CVector2 pixels) {
  Send(TouchEventPhase::kMoved, finger, pixels);
}

void WidgetScene::Release(std::uintptr_t finger) {
  // The ended phase is sent at the origin; only the finger identity matters for release here.
  Send(TouchEventPhase::kEnded, finger, CVector2());
}

// Ends the touch manager's frame so widgets updated next see this frame's touches.
void WidgetScene::NextFrame() {
  g_touchManager.EndFrame();
}

WidgetScene::Box WidgetScene::InkBox() const {
  const std::vector<std::uint8_t> pixels = gl.Screenshot();
  const int width = gl.Width();
  const int height = gl.Height();
  // Starts inverted (left and bottom at the far edge, right and top at -1) so the first bright
  // pixel sets all four sides.
  Box box{width, height, -1, -1};
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* pixel = &pixels[(static_cast<size_t>(row) * width + x) * 4];
      if (std::max({pixel[0], pixel[1], pixel[2]}) > 127) {
        // The screenshot's first row is the top of the screen, so rows are flipped to y from the
        // bottom.
        const int y = height - 1 - row;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.bottom = std::min(box.bottom, y);
        box.top = std::max(box.top, y);
      }
    }
  }
  // Nothing bright leaves right at -1, and the default Box is returned so Empty() is true.
  return box.right < 0 ? Box{} : box;
}
