/*
 * Sets up the game to run headless. The constructor points the documents folder at a temporary
 * folder, makes the "ipad" profile current and publishes it, and creates a GL surface of its pixel
 * size. With UseFrameClock, the timer reads a file-level time that each ShellFrame advances by
 * 1/60 s. The destructor restores the timer clock and clears the documents folder. MeasureFrames
 * reads the allocation count and three clocks around a loop of frames and divides by the number of
 * frames.
 */
#include "HeadlessGame.h"

#include <cstdio>

#include "AllocationCounter.h"
#include "BenchCommand.h"
#include "engine/CTimer.h"
#include "engine/Canvas.h"
#include "platform/DeviceFacts.h"
#include "platform/DeviceProfile.h"
#include "platform/Folders.h"
#include "states/CGS_Game.h"
#include "states/CStateManager.h"
#include "states/Frame.h"
#include "states/GameGlobals.h"
#include "states/GameStartup.h"
#include "states/UndoEntry.h"

namespace {

double g_frameClockTime = 0;

double FrameClockTime() {
  return g_frameClockTime;
}

}  // namespace

HeadlessGame::HeadlessGame() {
  SetDocumentsFolder(m_documents.Path());
  const DeviceProfile& device = *FindDeviceProfile("ipad");
  SetCurrentDevice(device);
  PublishDeviceFacts(device);
  m_surface = HeadlessGLSurface::Create(device.PixelWidth(), device.PixelHeight());
}

HeadlessGame::~HeadlessGame() {
  if (m_frameClock) {
    // Restores the timer's own clock only when this object replaced it.
    ReplaceTimerClock(nullptr);
  }
  SetDocumentsFolder("");
}

void HeadlessGame::UseFrameClock() {
  m_frameClock = true;
  ReplaceTimerClock(&FrameClockTime);
}

void HeadlessGame::Frame() {
  // Marks the whole canvas changed, so the frame is drawn and presented even when nothing moved.
  ForceWholeCanvasFrame();
  ShellFrame();
}

bool HeadlessGame::ShellFrame() {
  m_surface->BindFramebuffer();
  DrawFrame();
  const bool drawn = FinishCanvasFrame();
  if (drawn) {
    m_surface->Present();
  }
  if (m_frameClock) {
    // Advances the time after the frame, so the next frame sees the game's time 1/60 s later.
    g_frameClockTime += 1.0 / 60.0;
  }
  return drawn;
}

void EnterTwoPlayerBoard() {
  InitGameEntry();
  g_twoPlayer = true;
  // The new game starts with no undo entries left from an earlier one.
  g_undoList.clear();
  g_player1Time = 125.7f;
  g_player2Time = 3599.0f;
  g_player1Score = 12;
  g_player2Score = 7;
  g_stateManager->Switch(new CGS_Game(false));
}

FrameCost MeasureFrames(int frames, const std::function<void()>& frame) {
  const std::uint64_t allocationsBefore = AllocationCount();
  const double wallStart = BenchSeconds();
  const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  for (int i = 0; i < frames; ++i) {
    frame();
  }
  // Turns seconds into milliseconds per frame; for example, 3 s over 600 frames gives 5 ms. frames
  // must be 1 or more.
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
  // The allocation count is printed only where the counter works.
  if (CountsAllocations()) {
    std::printf("  allocations in the measured frames: %llu\n", cost.allocations);
  }
}
