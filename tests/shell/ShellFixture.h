#pragma once

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "../game/GameGlobalsSnapshot.h"
#include "engine/Music.h"
#include "engine/Sound.h"
#include "platform/DeviceFacts.h"
#include "platform/DeviceProfile.h"
#include "platform/Folders.h"
#include "platform/HeadlessGLSurface.h"
#include "platform/RunLoop.h"
#include "platform/TemporaryFolder.h"
#include "shell/AppController.h"

// The application on a headless surface, as a device profile, with a run loop whose clock the
// test steps, a documents folder of its own and the shipped resources. Puts the device, its
// facts, the folders and the game's globals back when it goes.
class ShellFixture : public ::testing::Test {
 protected:
  static constexpr double kRefresh = 1.0 / 60.0;

  ShellFixture() {
    const char* resources = std::getenv("CHESS_RESOURCES");
    SetResourceFolder(resources != nullptr ? resources : "");
    SetDocumentsFolder(m_documents.Path());
  }

  ~ShellFixture() override {
    m_app.reset();
    StopMusic();
    g_musicPlayer.reset();
    SetCurrentDevice(m_device);
    g_isIPad = m_isIPad;
    g_isOtherMusicPlaying = m_isOtherMusicPlaying;
    g_systemVersion = m_systemVersion;
    g_framebufferWidth = m_framebufferWidth;
    g_framebufferHeight = m_framebufferHeight;
    SetDocumentsFolder("");
    SetResourceFolder("");
  }

  // Launches on `device` with a headless surface of its pixel size (or of `surfaceWidth` x
  // `surfaceHeight` when given), and makes the application active as the platform does.
  void Launch(const DeviceProfile& device, int surfaceWidth = 0, int surfaceHeight = 0) {
    SetCurrentDevice(device);
    auto surface =
        HeadlessGLSurface::Create(surfaceWidth > 0 ? surfaceWidth : device.PixelWidth(),
                                  surfaceHeight > 0 ? surfaceHeight : device.PixelHeight());
    ASSERT_NE(surface, nullptr);
    LaunchWith(std::move(surface));
  }
  void Launch(const char* deviceName = "ipad") { Launch(*FindDeviceProfile(deviceName)); }

  void LaunchWith(std::unique_ptr<GLSurface> surface) {
    m_app = std::make_unique<AppController>(m_loop);
    EXPECT_TRUE(m_app->didFinishLaunching(std::move(surface)));
    m_app->applicationDidBecomeActive();
  }

  // `count` passes of the loop, one display refresh apart.
  void Refresh(int count = 1) {
    for (int i = 0; i < count; ++i) {
      m_now += kRefresh;
      m_loop.RunPending(m_now);
    }
  }

  RootViewController& Controller() { return *m_app->viewController(); }

  // The presented frame's pixel at a point in window points (origin top-left), as RGBA.
  std::array<std::uint8_t, 4> ScreenPixel(float xPoints, float yPoints) {
    const DeviceProfile& device = CurrentDevice();
    const int x = static_cast<int>(xPoints * g_framebufferWidth / device.widthPoints);
    const int y = static_cast<int>(yPoints * g_framebufferHeight / device.heightPoints);
    std::array<std::uint8_t, 4> pixel{};
    m_app->window()->BindFramebuffer();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, g_framebufferHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
  }

  // The middle of the main menu's Play button on the tablet, in window points.
  static PlatformTouch TabletPlayButton(std::uintptr_t identity) {
    PlatformTouch touch;
    touch.identity = identity;
    touch.x = 387.0f;
    touch.y = 1024.0f - 343.0f;
    return touch;
  }

  GameGlobalsSnapshot m_globals;
  TemporaryFolder m_documents;
  RunLoop m_loop;
  double m_now = 0.0;
  std::unique_ptr<AppController> m_app;

 private:
  DeviceProfile m_device = CurrentDevice();
  bool m_isIPad = g_isIPad;
  bool m_isOtherMusicPlaying = g_isOtherMusicPlaying;
  float m_systemVersion = g_systemVersion;
  int m_framebufferWidth = g_framebufferWidth;
  int m_framebufferHeight = g_framebufferHeight;
};

// A built-in profile with some answers of the test's own.
inline DeviceProfile ProfileLike(const char* name, const char* systemVersion,
                                 bool otherMusicPlaying = false) {
  DeviceProfile profile = *FindDeviceProfile(name);
  profile.systemVersion = systemVersion;
  profile.otherMusicPlaying = otherMusicPlaying;
  return profile;
}
