#include "HeadlessGame.h"

#include <cstdio>

#include "AllocationCounter.h"
#include "BenchCommand.h"
#include "engine/CTimer.h"
#include "engine/Canvas.h"
#include "platform/DeviceFacts.h"
#include "platform/DeviceProfile.h"
#include "platform/Folders.h"
#include "states/Frame.h"

HeadlessGame::HeadlessGame() {
  SetDocumentsFolder(m_documents.Path());
  const DeviceProfile& device = *FindDeviceProfile("ipad");
  SetCurrentDevice(device);
  PublishDeviceFacts(device);
  m_surface = HeadlessGLSurface::Create(device.PixelWidth(), device.PixelHeight());
}

HeadlessGame::~HeadlessGame() {
  SetDocumentsFolder("");
}

void HeadlessGame::Frame() {
  ForceWholeCanvasFrame();
  ShellFrame();
}

bool HeadlessGame::ShellFrame() {
  m_surface->BindFramebuffer();
  DrawFrame();
  if (!FinishCanvasFrame()) {
    return false;
  }
  m_surface->Present();
  return true;
}

namespace {

double g_steppedSeconds = 0;

double SteppedSeconds() {
  return g_steppedSeconds;
}

}  // namespace

SteppedGameClock::SteppedGameClock() {
  ReplaceTimerClock(&SteppedSeconds);
}

SteppedGameClock::~SteppedGameClock() {
  ReplaceTimerClock(nullptr);
}

void SteppedGameClock::Step() const {
  g_steppedSeconds += 1.0 / 60.0;
}

FrameCost MeasureFrames(int frames, const std::function<void()>& frame) {
  const std::uint64_t allocationsBefore = AllocationCount();
  const double wallStart = BenchSeconds();
  const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  for (int i = 0; i < frames; ++i) {
    frame();
  }
  const double perFrame = 1000.0 / frames;
  FrameCost cost;
  cost.processMs = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) * perFrame;
  cost.mainThreadMs = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart) * perFrame;
  cost.wallMs = (BenchSeconds() - wallStart) * perFrame;
  cost.allocations = AllocationCount() - allocationsBefore;
  return cost;
}

void PrintFrameCost(const FrameCost& cost) {
  std::printf("  CPU time per frame: %.3f ms (main thread), %.3f ms (all threads)\n",
              cost.mainThreadMs, cost.processMs);
  std::printf("  wall time per frame: %.3f ms\n", cost.wallMs);
  if (CountsAllocations()) {
    std::printf("  allocations in the measured frames: %llu\n", cost.allocations);
  }
}
