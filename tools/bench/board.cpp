// bench board [FRAMES]: the cost of one frame of the board screen between two players (no
// search runs), with the 32 pieces of a new game, both clocks running and both scores, from
// the shipped resources, headless on the tablet's 768 x 1024 framebuffer.

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchCommand.h"
#include "platform/DeviceFacts.h"
#include "platform/DeviceProfile.h"
#include "platform/Folders.h"
#include "platform/HeadlessGLSurface.h"
#include "platform/TemporaryFolder.h"
#include "states/CBoard.h"
#include "states/CGS_Game.h"
#include "states/CStateManager.h"
#include "states/Frame.h"
#include "states/GameGlobals.h"
#include "states/GameStartup.h"
#include "states/UndoEntry.h"

namespace {

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int RunBoardBench(const std::vector<std::string>& args) {
  const int frames = args.empty() ? 600 : std::atoi(args[0].c_str());
  if (frames < 1) {
    std::fprintf(stderr, "bench board: the number of frames must be 1 or more\n");
    return 2;
  }
  // The player's own saved game and settings stay untouched.
  TemporaryFolder documents;
  SetDocumentsFolder(documents.Path());
  const DeviceProfile& device = *FindDeviceProfile("ipad");
  SetCurrentDevice(device);
  PublishDeviceFacts(device);
  auto surface = HeadlessGLSurface::Create(device.PixelWidth(), device.PixelHeight());
  if (surface == nullptr) {
    return 1;
  }
  InitGameEntry();
  g_twoPlayer = true;
  g_undoList.clear();
  g_player1Time = 125.7f;
  g_player2Time = 3599.0f;
  g_player1Score = 12;
  g_player2Score = 7;
  g_stateManager->Switch(new CGS_Game(false));
  const auto frame = [&] {
    surface->BindFramebuffer();
    DrawFrame();
    surface->Present();  // waits for the picture: the rasteriser's work counts
  };
  // Every picture and glyph is loaded and cached by then.
  for (int i = 0; i < 120; ++i) {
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

  std::printf("board: %zu pieces, clocks and scores, %d x %d, %d frames\n", g_pieces.size(),
              device.PixelWidth(), device.PixelHeight(), frames);
  std::printf("  CPU time per frame: %.3f ms (all threads), %.3f ms (main thread)\n", process, thread);
  std::printf("  wall time per frame: %.3f ms\n", wall);
  if (CountsAllocations()) {
    std::printf("  allocations in the measured frames: %llu\n", static_cast<unsigned long long>(allocations));
  }
  ShutdownGame();
  SetDocumentsFolder("");
  return 0;
}

const BenchCommand kBoard("board", "[FRAMES]", RunBoardBench);

}  // namespace
