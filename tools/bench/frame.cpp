// bench frame [FRAMES]: the cost of one frame of a screen that draws 40 textured quads and 10
// filled rectangles, headless on the tablet's 768 x 1024 framebuffer, in the started game.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchCommand.h"
#include "HeadlessGame.h"
#include "engine/CImage.h"
#include "engine/Canvas.h"
#include "engine/ImageCache.h"
#include "states/CState.h"
#include "states/CStateManager.h"
#include "states/GameResources.h"
#include "states/GameStartup.h"

namespace {

constexpr int kPieceImages = 12;

// A board-like screen: a canvas-sized background, 39 pieces from the game's 12 piece images,
// and 10 tinted rectangles (highlights and shades).
class BenchScreen : public CState {
 public:
  BenchScreen() {
    m_background = GetImage("data/Menu/Game/Fon/_1.png");
    for (int i = 0; i < kPieceImages; ++i) {
      m_pieces[i] = (i < 6 ? g_pieceImagesWhite : g_pieceImagesBlack)[i % 6];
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

int RunFrameBench(const std::vector<std::string>& args) {
  const int frames = CountArgument(args, 600, "frame", "frames");
  if (frames < 1) {
    return 2;
  }
  HeadlessGame game;
  if (!game.Ready()) {
    return 1;
  }
  InitGameEntry();
  g_stateManager->Switch(new BenchScreen());
  for (int i = 0; i < 30; ++i) {
    game.Frame();
  }

  const FrameCost cost = MeasureFrames(frames, [&] { game.Frame(); });
  std::printf("frame: 40 textured quads + 10 rectangles, 768 x 1024, %d frames\n", frames);
  PrintFrameCost(cost);
  ShutdownGame();
  return 0;
}

const BenchCommand kFrame("frame", "[FRAMES]", RunFrameBench);

}  // namespace
