/*
 * Checks how SDL window events become the application's lifecycle, and also checks quit detection
 * and frame pacing statistics. Each lifecycle case launches the app through the fixture, sends its
 * window events in order through SendWindowEvent, then compares the lifecycle's flags, the global
 * application state, the controller's animation, the interstitial request count and the
 * did-become-active notifications against the expected values. PausedTimeTest swaps the timer
 * clock for one that reads a time the test steps by hand. A ten-second absence can then be
 * replayed exactly, to show that game clocks advance only by the frames drawn. The quit and pacing
 * tests need no fixture.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LifecycleFixture.h"
#include "engine/CTimer.h"
#include "platform/ApplicationState.h"
#include "platform/NotificationCenter.h"
#include "shell/FramePacing.h"
#include "states/CBoard.h"
#include "states/CGS_Game.h"
#include "states/CStateManager.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"
#include "stilb/drivers/EngineWorker.h"

namespace {

// Sets only the type and the event id; every other field stays zeroed by the value-initialisation.
SDL_WindowEvent WindowEvent(SDL_WindowEventID id) {
  SDL_WindowEvent event{};
  event.type = SDL_WINDOWEVENT;
  event.event = id;
  return event;
}

// One scenario: the events sent after launch and the state expected afterwards. Launched expects
// one interstitial and Restored two, while FocusBack stays at one, so a return from minimised or
// hidden adds a request and a mere focus return does not.
struct WindowCase {
  const char* name;
  std::vector<SDL_WindowEventID> events;
  bool active;
  bool background;
  bool animating;
  int interstitials;
  int activations;  // times the application became active, the launch's included
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const WindowCase& c, std::ostream* out) {
  *out << c.name;
}

class DesktopLifecycleTest : public LifecycleFixture,
                             public ::testing::WithParamInterface<WindowCase> {};

TEST_P(DesktopLifecycleTest, WindowEventsBecomeTheApplicationsLifecycle) {
  const WindowCase& c = GetParam();
  int activations = 0;
  // The observer is registered before launch so that the launch's own activation is counted. The
  // lambda holds the local counter by reference, which is why it is removed before the test
  // returns.
  const int observer = DefaultNotificationCenter().Observe(
      kApplicationDidBecomeActive, nullptr, [&](const Notification&) { ++activations; });
  ASSERT_NO_FATAL_FAILURE(LaunchOnTablet());
  for (const SDL_WindowEventID id : c.events) {
    SendWindowEvent(id);
  }
  DefaultNotificationCenter().RemoveObserver(observer);
  EXPECT_EQ(m_lifecycle->Active(), c.active);
  EXPECT_EQ(m_lifecycle->InBackground(), c.background);
  // Active wins over background, and neither gives inactive; ShownBehindAnotherWindow (false,
  // false) therefore expects kApplicationInactive.
  EXPECT_EQ(CurrentApplicationState(),
            c.active ? kApplicationActive
                     : (c.background ? kApplicationBackground : kApplicationInactive));
  EXPECT_EQ(Controller().isAnimating(), c.animating);
  EXPECT_EQ(m_app->interstitialRequests(), c.interstitials);
  EXPECT_EQ(activations, c.activations);
}

// What SDL reports of a window on a desktop switched away from and back to while another
// program's window, shown on every desktop, keeps the focus.
const std::vector<SDL_WindowEventID> kDesktopSwitchedAwayAndBack = {
    SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED,
    SDL_WINDOWEVENT_RESTORED,   SDL_WINDOWEVENT_SHOWN,  SDL_WINDOWEVENT_EXPOSED,
    SDL_WINDOWEVENT_ENTER};

// Takes the vector by value and appends to that copy, so the shared kDesktopSwitchedAwayAndBack
// stays as it is.
std::vector<SDL_WindowEventID> Then(std::vector<SDL_WindowEventID> events, SDL_WindowEventID next) {
  events.push_back(next);
  return events;
}

// FocusWhileMinimised shows that focus alone does not revive a minimised window.
// ShownBehindAnotherWindow ends inactive with two interstitials but only one activation, because
// being shown again requests an ad before the focus returns.
INSTANTIATE_TEST_SUITE_P(
    Events, DesktopLifecycleTest,
    ::testing::Values(
        WindowCase{"Launched", {}, true, false, true, 1, 1},
        WindowCase{"FocusLost", {SDL_WINDOWEVENT_FOCUS_LOST}, false, false, false, 1, 1},
        WindowCase{"FocusBack",
                   {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                   true,
                   false,
                   true,
                   1,
                   2},
        WindowCase{"FocusGainedTwice",
                   {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                    SDL_WINDOWEVENT_FOCUS_GAINED},
                   true,
                   false,
                   true,
                   1,
                   2},
        WindowCase{"Minimised", {SDL_WINDOWEVENT_MINIMIZED}, false, true, false, 1, 1},
        WindowCase{"MinimisedTwice",
                   {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN},
                   false,
                   true,
                   false,
                   1,
                   1},
        WindowCase{"FocusWhileMinimised",
                   {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED},
                   false,
                   true,
                   false,
                   1,
                   1},
        WindowCase{"Restored",
                   {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                   true,
                   false,
                   true,
                   2,
                   2},
        WindowCase{"ShownTwice",
                   {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_SHOWN},
                   true,
                   false,
                   true,
                   2,
                   2},
        WindowCase{
            "RestoredWithoutMinimising", {SDL_WINDOWEVENT_RESTORED}, true, false, true, 1, 1},
        WindowCase{"ShownBehindAnotherWindow",
                   {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                   false,
                   false,
                   false,
                   2,
                   1},
        WindowCase{"ShownBehindAnotherWindowThenFocused",
                   {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN,
                    SDL_WINDOWEVENT_FOCUS_GAINED},
                   true,
                   false,
                   true,
                   2,
                   2},
        WindowCase{"DesktopSwitchedAwayAndBack", kDesktopSwitchedAwayAndBack, false, false, false,
                   2, 1},
        WindowCase{"DesktopSwitchedAwayAndBackThenFocused",
                   Then(kDesktopSwitchedAwayAndBack, SDL_WINDOWEVENT_FOCUS_GAINED), true, false,
                   true, 2, 2},
        WindowCase{"HiddenAndShownWithTheFocusKept",
                   {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                    SDL_WINDOWEVENT_SHOWN},
                   true,
                   false,
                   true,
                   2,
                   2},
        WindowCase{"MinimisedAndRestoredThenFocused",
                   {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                    SDL_WINDOWEVENT_FOCUS_GAINED},
                   true,
                   false,
                   true,
                   2,
                   2},
        WindowCase{"FocusedBeforeRestored",
                   {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                    SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED},
                   true,
                   false,
                   true,
                   2,
                   2}),
    [](const auto& info) { return std::string(info.param.name); });

class PressInWindowTest : public LifecycleFixture {};

// Where no window manager gives a window shown again its focus back, the press in it does; a
// minimised window is not brought back by a press.
TEST_F(PressInWindowTest, BringsBackAShownWindowThatWaitsForTheFocus) {
  // The window loses focus and is then minimised; a press now must not activate it.
  ASSERT_NO_FATAL_FAILURE(LaunchOnTablet());
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  SendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  m_lifecycle->OnPressInWindow();
  EXPECT_FALSE(m_lifecycle->Active());
  // Once restored without focus, the window is shown but waits; animation stays off until
  // something activates it.
  SendWindowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_TRUE(m_lifecycle->WaitsForFocus());
  EXPECT_FALSE(Controller().isAnimating());
  // With the window shown and waiting, the press stands in for the missing focus event and resumes
  // animation.
  m_lifecycle->OnPressInWindow();
  EXPECT_TRUE(m_lifecycle->Active());
  EXPECT_FALSE(m_lifecycle->WaitsForFocus());
  EXPECT_TRUE(Controller().isAnimating());
}

// The game's time read off the run loop's clock, which the fixture steps.
const double* g_loopClock = nullptr;

// The pair of events that takes the window away and brings it back.
struct PauseCase {
  const char* name;
  SDL_WindowEventID away;
  SDL_WindowEventID back;
};

void PrintTo(const PauseCase& c, std::ostream* out) {
  *out << c.name;
}

// A game in a window whose events the test sends, on the run loop's clock: a pause of ten
// seconds counts nothing beyond one frame, on any clock or timer of the game.
class PausedTimeTest : public LifecycleFixture, public ::testing::WithParamInterface<PauseCase> {
 protected:
  // The clock lambda captures nothing and reaches the fixture's m_now through the global, so the
  // app's timers see only the time the test sets.
  PausedTimeTest() {
    g_loopClock = &m_now;
    m_previousClock = ReplaceTimerClock([] { return *g_loopClock; });
  }
  ~PausedTimeTest() override {
    // The app is torn down before the previous clock is restored, so its timers read only the loop
    // clock for as long as it lives.
    m_app.reset();
    ReplaceTimerClock(m_previousClock);
  }

  // The saved game continued on the board, whose first frames have run.
  void PlaySaved(const char* twoPlayer, const char* playerW, const char* moves) {
    // Written before launch so the launch reads it. The arguments go into the XML unescaped, and
    // moves is inserted as raw child elements.
    m_documents.Write(kConfigFileName,
                      std::string("<ConfigPack SoundFX=\"1\" Music=\"0\" TwoPlayer=\"") +
                          twoPlayer + "\" PlayerW=\"" + playerW +
                          "\" Strength=\"340\" Player1Score=\"0\" "
                          "Player1Time=\"0\" Player2Score=\"0\" "
                          "Player2Time=\"0\">" +
                          moves + "</ConfigPack>");
    ASSERT_NO_FATAL_FAILURE(LaunchOnTablet());
    // Starts a game on the loaded configuration; Refresh(2) then runs its first two frames.
    g_stateManager->Switch(new CGS_Game(false));
    Refresh(2);
  }

  // The window goes for ten seconds and comes back.
  void PauseTenSeconds() {
    // After the away event the controller must stop animating. The ten seconds pass on the loop's
    // clock, and pending loop work runs at that time before the window returns.
    SendWindowEvent(GetParam().away);
    ASSERT_FALSE(Controller().isAnimating());
    m_now += 10.0;
    m_loop.RunPending(m_now);
    SendWindowEvent(GetParam().back);
    ASSERT_TRUE(Controller().isAnimating());
  }

 private:
  TimerClock m_previousClock = nullptr;
};

// One move has been played, so the clock that runs is g_player2Time. 60 frames before and 60 after
// the pause give 2 s at a sixtieth each; the tolerance allows one frame, and the ten paused
// seconds must not show.
TEST_P(PausedTimeTest, ThePlayersClockGoesOnFromWhereItStood) {
  PlaySaved("1", "1", "<undo hod=\"e2e4\" kill=\"-1\" queen=\"0\" />");
  const float white = g_player1Time;
  const float black = g_player2Time;
  Refresh(60);
  PauseTenSeconds();
  Refresh(60);
  EXPECT_NEAR(g_player2Time - black, 2.0f, 1.0f / 60) << "two seconds of frames";
  EXPECT_EQ(g_player1Time, white);
}

// Once the worker has finished, 6 + 6 frames give 0.2 s on g_player2Time. The reply is still held
// at that point and lands within the next 12 frames, so the pause did not shorten its wait.
TEST_P(PausedTimeTest, TheComputersClockAndItsReplyPauseGoOnFromWhereTheyStood) {
  PlaySaved("0", "0", "");  // the computer has White, and its book answers at once
  ASSERT_TRUE(g_board.ComputerThinking());
  g_engineWorker.WaitUntilFinished();
  const float thinking = g_player2Time;
  Refresh(6);
  PauseTenSeconds();
  Refresh(6);
  EXPECT_NEAR(g_player2Time - thinking, 0.2f, 1.0f / 60);
  EXPECT_TRUE(g_undoList.empty()) << "the reply waits for the rest of its short pause";
  Refresh(12);
  EXPECT_EQ(g_undoList.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, PausedTimeTest,
    ::testing::Values(PauseCase{"Focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                      PauseCase{"Minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                      PauseCase{"Hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}),
    [](const auto& info) { return std::string(info.param.name); });

struct QuitCase {
  const char* name;
  SDL_Event event;
  bool quits;
};

// Sets the keycode and modifier mask directly; the scancode stays zero, so AsksToQuit is tested on
// sym and mod alone.
SDL_Event KeyDown(SDL_Keycode key, Uint16 modifiers) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  return event;
}

// Writing the window member sets the union's shared type field to SDL_WINDOWEVENT through
// WindowEvent.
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

// Ctrl on either side quits even with Shift or NumLock also held, while Ctrl with Alt or GUI does
// not; a key-up never quits, and a window close or SDL_QUIT does.
INSTANTIATE_TEST_SUITE_P(
    Events, QuitRequestTest,
    ::testing::Values(QuitCase{"CtrlQ", KeyDown(SDLK_q, KMOD_LCTRL), true},
                      QuitCase{"RightCtrlQ", KeyDown(SDLK_q, KMOD_RCTRL), true},
                      QuitCase{"CtrlShiftQWithNumLock",
                               KeyDown(SDLK_q, KMOD_LCTRL | KMOD_LSHIFT | KMOD_NUM), true},
                      QuitCase{"PlainQ", KeyDown(SDLK_q, KMOD_NONE), false},
                      QuitCase{"CtrlAltQ", KeyDown(SDLK_q, KMOD_LCTRL | KMOD_LALT), false},
                      QuitCase{"CtrlSystemKeyQ", KeyDown(SDLK_q, KMOD_LCTRL | KMOD_LGUI), false},
                      QuitCase{"CtrlW", KeyDown(SDLK_w, KMOD_LCTRL), false},
                      QuitCase{"WindowClosed", OfWindow(SDL_WINDOWEVENT_CLOSE), true},
                      QuitCase{"WindowMinimised", OfWindow(SDL_WINDOWEVENT_MINIMIZED), false},
                      QuitCase{"Quit", OfType(SDL_QUIT), true},
                      QuitCase{"KeyUpOfCtrlQ",
                               [] {
                                 // Same key and modifiers as CtrlQ, changed only to a release.
                                 SDL_Event event = KeyDown(SDLK_q, KMOD_LCTRL);
                                 event.type = SDL_KEYUP;
                                 return event;
                               }(),
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// The target is 16,666,667 ns (60 Hz), and with no intervals yet the share is 1.0. The five times
// give intervals of about 16.67, 16.33, 17 and 20 ms; the first three lie within 1 ms of the
// target, so 3 of 4 = 0.75 and the longest is 20 ms.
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
  // After Break, the frame at 1.07 s only starts a run, and the frame 16.67 ms later adds the
  // fifth interval. The one-second gap counts as no interval and does not become the longest.
  pacing.FrameDrawn(1'070'000'000);
  pacing.FrameDrawn(1'086'666'667);
  EXPECT_EQ(pacing.Intervals(), 5);
  EXPECT_EQ(pacing.Longest(), 20'000'000);
}

}  // namespace
