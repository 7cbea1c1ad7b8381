// bench menu [FRAMES]: the main menu's frame while its panels fold in and out, headless on the
// tablet. A finger taps a panel's header whenever both panels stand still, so that one of
// them is always moving; every frame lasts a sixtieth of a second of the game's time.

#include <cstdio>
#include <string>
#include <vector>

#include "BenchCommand.h"
#include "HeadlessGame.h"
#include "engine/CTouchManager.h"
#include "states/CGS_MainMenu.h"
#include "states/CStateManager.h"
#include "states/GameStartup.h"

namespace {

// The two panels' headers in window points on the tablet (origin top-left).
constexpr float kHeaderX[2] = {99, 674};
constexpr float kHeaderY[2] = {1024 - 83, 1024 - 72};

// Presses or lifts a finger on a header; a tap takes two frames, as a finger does.
class PanelToggler {
 public:
  void BeforeFrame(const CGS_MainMenu& menu) {
    if (m_down) {
      Send(TouchEventPhase::kEnded);
      m_down = false;
      m_panel = 1 - m_panel;
      return;
    }
    const bool resting = IsResting(menu.InfoPanel()) && IsResting(menu.LinksPanel());
    if (resting) {
      ++m_identity;
      Send(TouchEventPhase::kBegan);
      m_down = true;
    }
  }

 private:
  static bool IsResting(const CECheckList& panel) {
    return panel.GetHeight() == 0 || panel.GetHeight() == panel.GetOpenHeight();
  }
  void Send(TouchEventPhase phase) const {
    g_touchManager.HandleEvent(
        TouchEvent{phase, PlatformTouch{m_identity, kHeaderX[m_panel], kHeaderY[m_panel]}});
  }

  std::uintptr_t m_identity = 0;
  int m_panel = 0;
  bool m_down = false;
};

int RunMenuBench(const std::vector<std::string>& args) {
  const int frames = CountArgument(args, 600, "menu", "frames");
  if (frames < 1) {
    return 2;
  }
  HeadlessGame game;
  if (!game.Ready()) {
    return 1;
  }
  game.UseFrameClock();
  InitGameEntry();
  PanelToggler toggler;
  int movingFrames = 0;
  const auto frame = [&] {
    const auto* menu = dynamic_cast<const CGS_MainMenu*>(g_stateManager->Stack().back());
    toggler.BeforeFrame(*menu);
    game.Frame();
    const float info = menu->InfoPanel().GetHeight();
    const float links = menu->LinksPanel().GetHeight();
    movingFrames += (info > 0 && info < menu->InfoPanel().GetOpenHeight()) ||
                    (links > 0 && links < menu->LinksPanel().GetOpenHeight());
  };
  game.Frame();  // enters the menu
  for (int i = 0; i < 120; ++i) {
    frame();
  }
  movingFrames = 0;
  const FrameCost cost = MeasureFrames(frames, frame);
  std::printf(
      "menu: the main menu with a panel folding, 768 x 1024, %d frames (%d with a panel "
      "moving)\n",
      frames, movingFrames);
  PrintFrameCost(cost);
  ShutdownGame();
  g_touchManager.Reset();
  return 0;
}

const BenchCommand kMenu("menu", "[FRAMES]", RunMenuBench);

}  // namespace
