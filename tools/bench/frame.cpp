// bench frame [FRAMES]: the cost of one frame of a screen that draws 40 textured quads and 10
// filled rectangles, headless on the tablet's 768 x 1024 framebuffer.

#include "states/Frame.h"

#include <time.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchCommand.h"
#include "engine/CImage.h"
#include "engine/Canvas.h"
#include "engine/ImageCache.h"
#include "platform/DeviceFacts.h"
#include "platform/DeviceProfile.h"
#include "platform/Folders.h"
#include "platform/HeadlessGLSurface.h"
#include "platform/PngWriter.h"
#include "platform/TemporaryFolder.h"
#include "states/CState.h"
#include "states/CStateManager.h"
#include "states/GameStartup.h"

namespace {

constexpr int kPieceImages = 12;

// A board-like screen: a canvas-sized background, 39 pieces from 12 images, and 10 tinted
// rectangles (highlights and shades).
class BenchScreen : public CState {
 public:
  BenchScreen() {
    m_background = GetImage("background.png");
    for (int i = 0; i < kPieceImages; ++i) {
      m_pieces[i] = GetImage("piece" + std::to_string(i) + ".png");
    }
  }
  void OnEnter() override {}
  int Update() override { return 1; }
  void Draw() override {
    m_background->DrawAt(0, 0);
    for (int i = 0; i < 39; ++i) {
      const float x = ToWorld(48.0f + 96.0f * static_cast<float>(i % 8));
      const float y = ToWorld(176.0f + 96.0f * static_cast<float>(i / 8));
      m_pieces[i % kPieceImages]->DrawCentered(x, y);
    }
    for (int i = 0; i < 10; ++i) {
      SetDrawColor(1.0f, 1.0f, 0.0f, 0.3f);
      FillRect(ToWorld(96.0f * static_cast<float>(i % 8)), ToWorld(128.0f + 96.0f * (i / 8)),
               ToWorld(96.0f), ToWorld(96.0f));
      ResetDrawColor();
    }
  }

 private:
  CImage* m_background = nullptr;
  std::array<CImage*, kPieceImages> m_pieces{};
};

bool WriteFilled(const std::string& path, int width, int height, std::uint8_t shade) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, shade);
  for (std::size_t i = 3; i < rgba.size(); i += 4) {
    rgba[i] = 255;
  }
  return WritePng(path, width, height, rgba);
}

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int RunFrameBench(const std::vector<std::string>& args) {
  const int frames = args.empty() ? 600 : std::atoi(args[0].c_str());
  if (frames < 1) {
    std::fprintf(stderr, "bench frame: the number of frames must be 1 or more\n");
    return 2;
  }
  TemporaryFolder resources;
  bool written = WriteFilled(resources.File("background.png"), 768, 1024, 90);
  for (int i = 0; i < kPieceImages; ++i) {
    written = written && WriteFilled(resources.File("piece" + std::to_string(i) + ".png"), 85, 85,
                                     static_cast<std::uint8_t>(100 + 10 * i));
  }
  if (!written) {
    return 1;
  }
  SetResourceFolder(resources.Path());
  const DeviceProfile& device = *FindDeviceProfile("ipad");
  SetCurrentDevice(device);
  PublishDeviceFacts(device);
  auto surface = HeadlessGLSurface::Create(device.PixelWidth(), device.PixelHeight());
  if (surface == nullptr) {
    return 1;
  }
  InitGameEntry();
  g_stateManager->Switch(new BenchScreen());
  const auto frame = [&] {
    surface->BindFramebuffer();
    DrawFrame();
    surface->Present();  // waits for the picture: the rasteriser's work counts
  };
  for (int i = 0; i < 30; ++i) {
    frame();
  }

  const std::uint64_t allocationsBefore = AllocationCount();
  const double wallStart = BenchSeconds();
  const double processStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  const double threadStart = Seconds(CLOCK_THREAD_CPUTIME_ID);
  for (int i = 0; i < frames; ++i) {
    frame();
  }
  const double perFrame = 1000.0 / frames;
  const double process = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) * perFrame;
  const double thread = (Seconds(CLOCK_THREAD_CPUTIME_ID) - threadStart) * perFrame;
  const double wall = (BenchSeconds() - wallStart) * perFrame;
  const std::uint64_t allocations = AllocationCount() - allocationsBefore;

  std::printf("frame: 40 textured quads + 10 rectangles, %d x %d, %d frames\n", device.PixelWidth(),
              device.PixelHeight(), frames);
  std::printf("  CPU time per frame: %.3f ms (all threads), %.3f ms (main thread)\n", process,
              thread);
  std::printf("  wall time per frame: %.3f ms\n", wall);
  if (CountsAllocations()) {
    std::printf("  allocations in the measured frames: %llu\n",
                static_cast<unsigned long long>(allocations));
  }
  ShutdownGame();
  SetResourceFolder("");
  return 0;
}

const BenchCommand kFrame("frame", "[FRAMES]", RunFrameBench);

}  // namespace
