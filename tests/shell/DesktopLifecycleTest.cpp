#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "shell/DesktopLifecycle.h"
#include "shell/FramePacing.h"

namespace {

SDL_WindowEvent WindowEvent(SDL_WindowEventID id) {
  SDL_WindowEvent event{};
  event.type = SDL_WINDOWEVENT;
  event.event = id;
  return event;
}

struct WindowCase {
  const char* name;
  std::vector<SDL_WindowEventID> events;
  bool active;
  bool background;
  bool animating;
  int interstitials;
};

class DesktopLifecycleTest : public ShellFixture,
                             public ::testing::WithParamInterface<WindowCase> {};

TEST_P(DesktopLifecycleTest, WindowEventsBecomeTheApplicationsLifecycle) {
  const WindowCase& c = GetParam();
  SetCurrentDevice(*FindDeviceProfile("ipad"));
  m_app = std::make_unique<AppController>(m_loop);
  m_app->didFinishLaunching(HeadlessGLSurface::Create(768, 1024));
  DesktopLifecycle lifecycle(*m_app);
  lifecycle.Launched();
  for (const SDL_WindowEventID id : c.events) {
    lifecycle.OnWindowEvent(WindowEvent(id));
  }
  EXPECT_EQ(lifecycle.Active(), c.active);
  EXPECT_EQ(lifecycle.InBackground(), c.background);
  EXPECT_EQ(Controller().isAnimating(), c.animating);
  EXPECT_EQ(m_app->interstitialRequests(), c.interstitials);
}

INSTANTIATE_TEST_SUITE_P(
    Events, DesktopLifecycleTest,
    ::testing::Values(
        WindowCase{"Launched", {}, true, false, true, 1},
        WindowCase{"FocusLost", {SDL_WINDOWEVENT_FOCUS_LOST}, false, false, false, 1},
        WindowCase{"FocusBack",
                   {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                   true,
                   false,
                   true,
                   1},
        WindowCase{"Minimised", {SDL_WINDOWEVENT_MINIMIZED}, false, true, false, 1},
        WindowCase{"MinimisedTwice",
                   {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN},
                   false,
                   true,
                   false,
                   1},
        WindowCase{"FocusWhileMinimised",
                   {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED},
                   false,
                   true,
                   false,
                   1},
        WindowCase{"Restored",
                   {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                   true,
                   false,
                   true,
                   2},
        WindowCase{"RestoredWithoutMinimising", {SDL_WINDOWEVENT_RESTORED}, true, false, true, 1},
        WindowCase{"UnfocusedAndMinimised",
                   {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN,
                    SDL_WINDOWEVENT_FOCUS_GAINED},
                   true,
                   false,
                   true,
                   2}),
    [](const auto& info) { return std::string(info.param.name); });

struct QuitCase {
  const char* name;
  SDL_Event event;
  bool quits;
};

SDL_Event KeyDown(SDL_Keycode key, Uint16 modifiers) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event OfWindow(SDL_WindowEventID id) {
  SDL_Event event{};
  event.window = WindowEvent(id);
  return event;
}

SDL_Event OfType(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

class QuitRequestTest : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitRequestTest, OnlyTheCloseTheQuitAndCtrlQEndTheProgram) {
  EXPECT_EQ(AsksToQuit(GetParam().event), GetParam().quits);
}

INSTANTIATE_TEST_SUITE_P(
    Events, QuitRequestTest,
    ::testing::Values(QuitCase{"CtrlQ", KeyDown(SDLK_q, KMOD_LCTRL), true},
                      QuitCase{"RightCtrlQ", KeyDown(SDLK_q, KMOD_RCTRL), true},
                      QuitCase{"CtrlShiftQWithNumLock", KeyDown(SDLK_q, KMOD_LCTRL | KMOD_LSHIFT | KMOD_NUM), true},
                      QuitCase{"PlainQ", KeyDown(SDLK_q, KMOD_NONE), false},
                      QuitCase{"CtrlAltQ", KeyDown(SDLK_q, KMOD_LCTRL | KMOD_LALT), false},
                      QuitCase{"CtrlSystemKeyQ", KeyDown(SDLK_q, KMOD_LCTRL | KMOD_LGUI), false},
                      QuitCase{"CtrlW", KeyDown(SDLK_w, KMOD_LCTRL), false},
                      QuitCase{"WindowClosed", OfWindow(SDL_WINDOWEVENT_CLOSE), true},
                      QuitCase{"WindowMinimised", OfWindow(SDL_WINDOWEVENT_MINIMIZED), false},
                      QuitCase{"Quit", OfType(SDL_QUIT), true},
                      QuitCase{"KeyUpOfCtrlQ",
                               [] {
                                 SDL_Event event = KeyDown(SDLK_q, KMOD_LCTRL);
                                 event.type = SDL_KEYUP;
                                 return event;
                               }(),
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FramePacing, CountsTheIntervalsNearTheTarget) {
  FramePacing pacing(16'666'667);
  EXPECT_DOUBLE_EQ(pacing.ShareWithin(1'000'000), 1.0);
  const long long times[] = {0, 16'666'667, 33'000'000, 50'000'000, 70'000'000};
  for (const long long t : times) {
    pacing.FrameDrawn(t);
  }
  EXPECT_EQ(pacing.Intervals(), 4);
  EXPECT_DOUBLE_EQ(pacing.ShareWithin(1'000'000), 0.75);  // the 20 ms one is late
  EXPECT_EQ(pacing.Longest(), 20'000'000);
  EXPECT_NE(pacing.Summary().find("4 frame intervals: 75.0% within 1 ms of 16.7 ms"),
            std::string::npos)
      << pacing.Summary();

  // After a break the next frame starts a new run: the second away from the last frame is no
  // interval.
  pacing.Break();
  pacing.FrameDrawn(1'070'000'000);
  pacing.FrameDrawn(1'086'666'667);
  EXPECT_EQ(pacing.Intervals(), 5);
  EXPECT_EQ(pacing.Longest(), 20'000'000);
}

}  // namespace
