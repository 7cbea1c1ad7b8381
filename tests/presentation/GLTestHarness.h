#pragma once

#include <GLES/gl.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/ImageCache.h"
#include "platform/DeviceFacts.h"
#include "platform/DeviceProfile.h"
#include "platform/HeadlessGLSurface.h"
#include "platform/Screenshot.h"

// One pixel read back from the framebuffer.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

inline void PrintTo(const Rgba& pixel, std::ostream* out) {
  *out << "rgba(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", "
       << int(pixel.a) << ")";
}

// A point in world units and the colour expected there.
struct WorldProbe {
  float x;
  float y;
  Rgba colour;
};

// Headless GL for the tests, as a device profile sees it: runs the program as that device
// (device facts and framebuffer size), makes a GL ES 1.1 context with a framebuffer of the
// device's pixel size, sets the drawing state, runs frames and reads pixels back. Restores
// the previous device when it goes, and releases the images loaded meanwhile.
class GLTestHarness {
 public:
  explicit GLTestHarness(const char* deviceName = "ipad") : GLTestHarness(Profile(deviceName)) {}

  // A profile of the test's own, such as an old phone whose framebuffer is 320 x 480.
  explicit GLTestHarness(const DeviceProfile* profile)
      : m_previousDevice(CurrentDevice()),
        m_previousWidth(g_framebufferWidth),
        m_previousHeight(g_framebufferHeight) {
    if (profile == nullptr) {
      return;
    }
    SetCurrentDevice(*profile);
    PublishDeviceFacts(*profile);
    m_surface = HeadlessGLSurface::Create(profile->PixelWidth(), profile->PixelHeight());
    if (m_surface != nullptr) {
      InitGLState();
    }
  }

  ~GLTestHarness() {
    // The textures belong to this context: the images go with it.
    if (m_surface != nullptr) {
      ReleaseImageCache();
    }
    m_surface.reset();
    SetCurrentDevice(m_previousDevice);
    PublishDeviceFacts(m_previousDevice);
    g_framebufferWidth = m_previousWidth;
    g_framebufferHeight = m_previousHeight;
  }

  GLTestHarness(const GLTestHarness&) = delete;
  GLTestHarness& operator=(const GLTestHarness&) = delete;

  // False when no context could be made (the reason is on the console).
  bool Ready() const { return m_surface != nullptr; }
  int Width() const { return m_surface->PixelWidth(); }
  int Height() const { return m_surface->PixelHeight(); }

  // One frame of the caller's frame function (the game's DrawFrame, say), ended as the shell
  // ends it; true when the frame was drawn, false when it equals the last one.
  bool RunFrame(const std::function<void()>& frame) {
    m_surface->BindFramebuffer();
    frame();
    const bool drawn = FinishCanvasFrame();
    m_surface->Present();
    return drawn;
  }
  void RunFrames(int count, const std::function<void()>& frame) {
    for (int i = 0; i < count; ++i) {
      RunFrame(frame);
    }
  }

  // One frame that sets up the canvas as every frame does, then draws; true when it was drawn
  // (cleared first), false when it equals the last one.
  bool DrawCanvasFrame(const std::function<void()>& draw) {
    return RunFrame([&] {
      BeginCanvasFrame();
      draw();
    });
  }

  // The pixel at framebuffer pixel (x, y), origin bottom-left.
  Rgba PixelAt(int x, int y) const {
    Rgba pixel;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
  }

  // The pixel under a point in world units.
  Rgba PixelAtWorld(float x, float y) const {
    return PixelAt(static_cast<int>(x * static_cast<float>(Width()) / kWorldWidth),
                   static_cast<int>(y * static_cast<float>(Height()) / kWorldHeight));
  }

  // The probes whose pixel is not the expected colour, one line each; empty when all match.
  std::string MismatchedProbes(std::initializer_list<WorldProbe> probes) const {
    std::ostringstream mismatches;
    for (const WorldProbe& probe : probes) {
      const Rgba found = PixelAtWorld(probe.x, probe.y);
      if (!(found == probe.colour)) {
        mismatches << "at (" << probe.x << ", " << probe.y << ") expected ";
        PrintTo(probe.colour, &mismatches);
        mismatches << ", found ";
        PrintTo(found, &mismatches);
        mismatches << "\n";
      }
    }
    return mismatches.str();
  }

  // The four corner pixels: bottom-left, bottom-right, top-left, top-right.
  std::array<Rgba, 4> Corners() const {
    const int right = Width() - 1;
    const int top = Height() - 1;
    return {PixelAt(0, 0), PixelAt(right, 0), PixelAt(0, top), PixelAt(right, top)};
  }

  // The whole framebuffer as RGBA bytes, top row first.
  std::vector<std::uint8_t> Screenshot() const { return ReadFramebufferPixels(Width(), Height()); }

 private:
  static const DeviceProfile* Profile(const char* deviceName) {
    const DeviceProfile* profile = FindDeviceProfile(deviceName);
    if (profile == nullptr) {
      std::fprintf(stderr, "GLTestHarness: no device profile '%s'\n", deviceName);
    }
    return profile;
  }

  DeviceProfile m_previousDevice;
  int m_previousWidth;
  int m_previousHeight;
  std::unique_ptr<HeadlessGLSurface> m_surface;
};
