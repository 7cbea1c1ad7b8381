/*
 * Tests the application controller by launching the whole game headless through ShellFixture on
 * various device profiles and surfaces, then driving the lifecycle calls and frame refreshes.
 * Results are read back from the game's globals (framebuffer size, device flags, state manager,
 * board, undo list), from the files written to the fixture's documents folder, and from scripted
 * analytics, social and news packages. Some tests swap in GL surfaces that fail in a chosen way,
 * to check that the failure is logged and that drawing either stops or goes on. After each in-test
 * launch, m_app.reset() ends the application so the next case can launch again.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "NewsFeedServer.h"
#include "ShellFixture.h"
#include "WrappedSurface.h"
#include "engine/CTimer.h"
#include "platform/AudioSession.h"
#include "platform/FramebufferFunctions.h"
#include "platform/ServiceSettings.h"
#include "platform/ShellBridge.h"
#include "platform/UserDefaults.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "platform/sdk/ScriptedSocialNetwork.h"
#include "platform/sdk/SocialSession.h"
#include "shell/ControlFacebook.h"
#include "shell/NewsTolvane.h"
#include "states/CBoard.h"
#include "states/CGS_Game.h"
#include "states/CGS_MainMenu.h"
#include "states/CStateManager.h"
#include "states/Config.h"
#include "states/UndoEntry.h"
#include "stilb/drivers/EngineWorker.h"

namespace {

// Appears in the expected social calls as "activate 123456789012345", so the setting reaches the
// package unchanged.
constexpr const char* kAppId = "123456789012345";

using AppControllerTest = ShellFixture;

// Replaces the engine timer's clock with one that always returns 0 and restores the previous clock
// on destruction. Copying is deleted so the clock is restored exactly once.
class StoppedTimerClock {
 public:
  StoppedTimerClock() : m_previous(ReplaceTimerClock([] { return 0.0; })) {}
  ~StoppedTimerClock() { ReplaceTimerClock(m_previous); }
  StoppedTimerClock(const StoppedTimerClock&) = delete;
  StoppedTimerClock& operator=(const StoppedTimerClock&) = delete;

 private:
  TimerClock m_previous;
};

struct LaunchCase {
  const char* device;
  int framebufferWidth;
  int framebufferHeight;
  bool isIPad;
};

class HeadlessLaunchTest : public ShellFixture, public ::testing::WithParamInterface<LaunchCase> {};

// Framebuffer sizes are pixel sizes: phone profiles report twice their 320-point width (640),
// while ipad reports 768.
TEST_P(HeadlessLaunchTest, DrawsFramesAtTheDevicesPixelSizeAndAnswersAsTheShell) {
  const LaunchCase& c = GetParam();
  Launch(c.device);
  EXPECT_EQ(g_framebufferWidth, c.framebufferWidth);
  EXPECT_EQ(g_framebufferHeight, c.framebufferHeight);
  EXPECT_EQ(g_isIPad, c.isIPad);
  EXPECT_EQ(&Shell(), static_cast<ShellBridge*>(g_pRootViewController));
  EXPECT_EQ(CurrentAudioSessionCategory(), AudioSessionCategory::kAmbient);
  EXPECT_TRUE(Controller().isAnimating());
  // Each Refresh call must draw exactly one frame while the controller is animating.
  const long before = Controller().framesDrawn();
  Refresh(5);
  EXPECT_EQ(Controller().framesDrawn(), before + 5);
  EXPECT_TRUE(Controller().view().drawsDirectly());
  // The main menu's wooden background, where a frame without it would be black.
  for (const float height : {0.1f, 0.5f, 0.9f}) {
    const auto pixel =
        ScreenPixel(CurrentDevice().widthPoints * 0.5f, CurrentDevice().heightPoints * height);
    EXPECT_GT(pixel[0], 20) << "at " << height << " of the height";
    EXPECT_GT(pixel[0], pixel[2]) << "at " << height << " of the height";
  }
  EXPECT_NE(dynamic_cast<CGS_MainMenu*>(g_stateManager->Stack().back()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Profiles, HeadlessLaunchTest,
                         ::testing::Values(LaunchCase{"ipad", 768, 1024, true},
                                           LaunchCase{"iphone", 640, 960, false},
                                           LaunchCase{"ipod", 640, 960, false},
                                           LaunchCase{"iphone5", 640, 1136, false}),
                         [](const auto& info) { return std::string(info.param.device); });

// The lifecycle from a cold start, one row per path through it.
enum Step { kResign, kBecomeActive, kBackground, kBackgroundAlone, kForeground, kTerminate };

struct LifecycleCase {
  const char* name;
  std::vector<Step> steps;
  bool animating;
  int interstitials;
};

class LifecycleTest : public ShellFixture,
                      public ::testing::WithParamInterface<std::tuple<LifecycleCase, bool, bool>> {
 protected:
  // kBackground and kForeground each make two calls in the order the platform sends them;
  // kBackgroundAlone makes the background call with no resignation first.
  void Run(Step step) {
    switch (step) {
      case kResign:
        m_app->applicationWillResignActive();
        break;
      case kBecomeActive:
        m_app->applicationDidBecomeActive();
        break;
      case kBackground:
        m_app->applicationWillResignActive();
        m_app->applicationDidEnterBackground();
        break;
      case kBackgroundAlone:  // a platform that skips the resignation
        m_app->applicationDidEnterBackground();
        break;
      case kForeground:
        m_app->applicationWillEnterForeground();
        m_app->applicationDidBecomeActive();
        break;
      case kTerminate:
        m_app->applicationWillTerminate();
        break;
    }
  }
};

// Runs each path under all four combinations of the music setting and other music playing. Music
// must have started only when the controller ends up animating, the setting is on and no other
// music plays. Frames are drawn only while animating.
TEST_P(LifecycleTest, LoopMusicAndFullScreenAdsFollowTheLifecycle) {
  const auto& [c, musicSetting, otherMusicPlaying] = GetParam();
  g_music = musicSetting;
  const DeviceProfile device = ProfileLike("ipad", "7.0.4", otherMusicPlaying);
  SetCurrentDevice(device);
  CreateMusicPlayer();
  Launch(device);
  EXPECT_EQ(g_isOtherMusicPlaying, otherMusicPlaying);
  // The launch alone makes one interstitial request.
  EXPECT_EQ(m_app->interstitialRequests(), 1) << "one at the cold start";
  for (const Step step : c.steps) {
    Run(step);
  }
  EXPECT_EQ(Controller().isAnimating(), c.animating);
  EXPECT_EQ(g_musicStarted, c.animating && musicSetting && !otherMusicPlaying);
  EXPECT_EQ(m_app->interstitialRequests(), c.interstitials);
  const long frames = Controller().framesDrawn();
  Refresh(3);
  EXPECT_EQ(Controller().framesDrawn(), frames + (c.animating ? 3 : 0));
}

// Only a return from the background adds an interstitial request: BackgroundAndForeground reaches
// 2 and two returns reach 3, while resigning and becoming active again adds none.
const LifecycleCase kLifecycle[] = {
    {"ColdStart", {}, true, 1},
    {"Resign", {kResign}, false, 1},
    {"ResignAndBack", {kResign, kBecomeActive}, true, 1},
    {"Background", {kBackground}, false, 1},
    {"BackgroundAlone", {kBackgroundAlone}, false, 1},
    {"BackgroundAndForeground", {kBackground, kForeground}, true, 2},
    {"TwiceToTheForeground", {kBackground, kForeground, kBackground, kForeground}, true, 3},
    {"Terminate", {kBackground, kTerminate}, false, 1},
};

// Names each case from its path and both flags, for example
// BackgroundAndForeground_MusicOn_NoOtherMusic.
INSTANTIATE_TEST_SUITE_P(Paths, LifecycleTest,
                         ::testing::Combine(::testing::ValuesIn(kLifecycle), ::testing::Bool(),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_MusicOn" : "_MusicOff") +
                                  (std::get<2>(info.param) ? "_OtherMusic" : "_NoOtherMusic");
                         });

// Resigning active draws one last frame and becoming active draws one first, so each adds exactly
// one to the count.
TEST_F(AppControllerTest, ResigningDrawsOneLastFrameAndBecomingActiveOneFirst) {
  Launch();
  const long frames = Controller().framesDrawn();
  m_app->applicationWillResignActive();
  EXPECT_EQ(Controller().framesDrawn(), frames + 1);
  m_app->applicationDidBecomeActive();
  EXPECT_EQ(Controller().framesDrawn(), frames + 2);
}

// The file read back after termination must match the written text byte for byte, so a full
// resign, background and terminate sequence rewrites it unchanged. The shell's global root view
// controller is cleared once the app is gone.
TEST_F(AppControllerTest, TheSavedGameOutlivesTheEndOfTheApplication) {
  const std::string saved =
      "<ConfigPack SoundFX=\"1\" Music=\"0\" TwoPlayer=\"0\" PlayerW=\"1\" Strength=\"172\" "
      "Player1Score=\"2\" Player1Time=\"12.500000\" Player2Score=\"1\" "
      "Player2Time=\"30.000000\">\n"
      "    <undo hod=\"e2e4\" kill=\"-1\" queen=\"0\" />\n"
      "</ConfigPack>\n";
  m_documents.Write(kConfigFileName, saved);
  Launch();
  Refresh(10);
  m_app->applicationWillResignActive();
  m_app->applicationDidEnterBackground();
  m_app->applicationWillTerminate();
  m_app.reset();
  EXPECT_EQ(m_documents.Read(kConfigFileName), saved);
  EXPECT_EQ(g_pRootViewController, nullptr);
}

// Terminating while the computer is thinking must stop the engine worker. The undo list keeps its
// three loaded moves, and no undo entry follows h2h4 in the saved file.
TEST_F(AppControllerTest, EndingWhileTheComputerThinksStopsItAndSavesNothingOfTheReply) {
  const std::string saved =
      "<ConfigPack SoundFX=\"1\" Music=\"0\" TwoPlayer=\"0\" PlayerW=\"1\" Strength=\"172\" "
      "Player1Score=\"0\" Player1Time=\"0.000000\" Player2Score=\"0\" "
      "Player2Time=\"0.000000\">\n"
      "    <undo hod=\"a2a4\" kill=\"-1\" queen=\"0\" />\n"
      "    <undo hod=\"h7h5\" kill=\"-1\" queen=\"0\" />\n"
      "    <undo hod=\"h2h4\" kill=\"-1\" queen=\"0\" />\n"
      "</ConfigPack>\n";
  m_documents.Write(kConfigFileName, saved);
  // A stopped clock keeps the reply's minimum pause from ever passing, so the reply is
  // still pending after a few frames however slowly a loaded machine runs them.
  const StoppedTimerClock stoppedClock;
  Launch();
  g_stateManager->Switch(new CGS_Game(false));
  Refresh(3);
  ASSERT_TRUE(g_board.ComputerThinking());
  ASSERT_TRUE(Controller().spinnerAnimating());
  m_app->applicationWillTerminate();
  EXPECT_FALSE(g_engineWorker.Busy());
  m_app.reset();
  EXPECT_EQ(g_undoList.size(), 3u);
  const std::string config = m_documents.Read(kConfigFileName);
  EXPECT_EQ(config.find("<undo", config.find("h2h4")), std::string::npos) << config;
}

struct VersionCase {
  const char* version;
  float expected;
};

class SystemVersionTest : public ShellFixture, public ::testing::WithParamInterface<VersionCase> {};

// The version string becomes major.minor as one number: "7.0.4" gives 7.0, "7" gives 7.0, and an
// empty string gives 0.
TEST_P(SystemVersionTest, MajorAndMinorPartBecomeOneNumberAMissingMinorPartBeingZero) {
  Launch(ProfileLike("iphone", GetParam().version));
  EXPECT_FLOAT_EQ(g_systemVersion, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Versions, SystemVersionTest,
                         ::testing::Values(VersionCase{"7", 7.0f}, VersionCase{"7.0.4", 7.0f},
                                           VersionCase{"6.1", 6.1f}, VersionCase{"3.0", 3.0f},
                                           VersionCase{"", 0.0f}));

// A 640 x 960 window on system 3.0 still gets a 320 x 480 framebuffer, and the view does not draw
// into the window directly.
TEST_F(AppControllerTest, ARetinaPhoneBeforeSystem4DrawsAtItsPointSize) {
  Launch(ProfileLike("iphone", "3.0"), 640, 960);
  EXPECT_EQ(g_framebufferWidth, 320);
  EXPECT_EQ(g_framebufferHeight, 480);
  EXPECT_FALSE(Controller().view().drawsDirectly());  // the window shows it scaled
}

// With no surface, the lifecycle calls and refreshes still run without drawing anything. The
// explanation is printed only once, since searching past its first position finds nothing.
TEST_F(AppControllerTest, WithoutAWindowTheLifecycleRunsAndNothingIsDrawn) {
  testing::internal::CaptureStdout();
  LaunchWith(nullptr);
  m_app->applicationWillResignActive();
  m_app->applicationDidBecomeActive();
  Refresh(5);
  m_app->applicationWillTerminate();
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Controller().framesDrawn(), 0);
  EXPECT_NE(output.find("Failed to create ES context\n"), std::string::npos);
  const std::string why = "no GL context; the game does not start and nothing is drawn";
  const std::size_t first = output.find(why);
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(output.find(why, first + 1), std::string::npos) << "said once";
}

// A surface whose context never becomes current.
class StubbornSurface : public GLSurface {
 public:
  // Refusing to become current must keep the controller from binding or presenting at all; either
  // call fails the test.
  bool MakeCurrent() override { return false; }
  bool IsCurrent() const override { return false; }
  void ReleaseCurrent() override {}
  ProcLookUp ProcAddressLookUp() const override { return nullptr; }
  void BindFramebuffer() override { ADD_FAILURE() << "bound without a current context"; }
  void Present() override { ADD_FAILURE() << "presented without a current context"; }
  int PixelWidth() const override { return 768; }
  int PixelHeight() const override { return 1024; }
  void MakeKeyAndVisible() override {}
};

TEST_F(AppControllerTest, AContextThatCannotBeMadeCurrentIsReportedAndNotDrawnWith) {
  testing::internal::CaptureStdout();
  LaunchWith(std::make_unique<StubbornSurface>());
  Refresh(3);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("Failed to set ES context current\n"), std::string::npos);
  EXPECT_EQ(Controller().framesDrawn(), 0);
}

// A surface that notes whether the game was running when it was first shown.
class WatchedSurface : public WrappedSurface {
 public:
  using WrappedSurface::WrappedSurface;
  // gameRanWhenShown is set on every show, but it can only be true on the first, so the test's
  // check on it together with shown == 1 proves the window was shown once, after the state manager
  // existed.
  void MakeKeyAndVisible() override {
    ++shown;
    gameRanWhenShown = shown == 1 && g_stateManager != nullptr;
    WrappedSurface::MakeKeyAndVisible();
  }
  int shown = 0;
  bool gameRanWhenShown = false;
};

// Analytics start with the configured key, or with an empty key when none is set, followed by one
// logging configuration call, and the window is shown once per launch.
TEST_F(AppControllerTest, TheLaunchStartsTheAnalyticsQuietlyAndShowsTheWindowOnceTheGameRuns) {
  const struct {
    const char* name;
    std::map<std::string, std::string> settings;
    std::vector<std::string> calls;
  } cases[] = {
      {"with a key",
       {{"analytics.key", "ABCDEFGHIJ0123456789"}},
       {"start ABCDEFGHIJ0123456789", "logging errors off, debug off"}},
      {"without one", {}, {"start ", "logging errors off, debug off"}},
  };
  for (const auto& c : cases) {
    ScriptedAnalytics analytics;
    ScopedPackage<AnalyticsPackage> usingAnalytics(analytics);
    ScopedServiceSettings settings(c.settings);
    auto surface = std::make_unique<WatchedSurface>(HeadlessGLSurface::Create(768, 1024));
    WatchedSurface& watched = *surface;
    LaunchWith(std::move(surface));  // which expects the launch to answer true
    EXPECT_EQ(analytics.calls, c.calls) << c.name;
    EXPECT_EQ(watched.shown, 1) << c.name;
    EXPECT_TRUE(watched.gameRanWhenShown) << c.name;
    m_app.reset();
  }
}

// Its framebuffer has no colour buffer: it can never be complete.
class IncompleteSurface : public WrappedSurface {
 public:
  // Generates a framebuffer name and attaches nothing to it. Binding that name instead of the
  // inner surface's framebuffer makes every framebuffer the controller builds incomplete.
  explicit IncompleteSurface(std::unique_ptr<GLSurface> inner) : WrappedSurface(std::move(inner)) {
    EXPECT_TRUE(LookUpFramebufferFunctions(m_fbo, ProcAddressLookUp()));
    m_fbo.genFramebuffers(1, &m_framebuffer);
  }
  void BindFramebuffer() override { m_fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer); }

 private:
  FramebufferFunctions m_fbo;
  GLuint m_framebuffer = 0;
};

// A complete framebuffer logs nothing. An incomplete one is logged at launch and again when
// layoutSubviews makes the next frame rebuild it. Either way all four refreshes draw, so the count
// rises by 4.
TEST_F(AppControllerTest, AnIncompleteFramebufferIsLoggedAndDrawnIntoAllTheSame) {
  const std::string line = "Failed to make complete framebuffer object 8cd7\n";
  for (const bool complete : {true, false}) {
    auto headless = HeadlessGLSurface::Create(768, 1024);
    ASSERT_NE(headless, nullptr);
    std::unique_ptr<GLSurface> surface = std::move(headless);
    if (!complete) {
      surface = std::make_unique<IncompleteSurface>(std::move(surface));
    }
    testing::internal::CaptureStdout();
    LaunchWith(std::move(surface));
    const long frames = Controller().framesDrawn();
    Refresh(3);
    Controller().view().layoutSubviews();  // the next frame makes the framebuffer anew
    Refresh(1);
    const std::string output = testing::internal::GetCapturedStdout();
    const std::size_t first = output.find(line);
    EXPECT_EQ(first != std::string::npos, !complete) << output;
    if (!complete) {
      EXPECT_NE(output.find(line, first + 1), std::string::npos) << "each time it is made";
    }
    EXPECT_EQ(Controller().framesDrawn(), frames + 4) << "complete: " << complete;
    m_app.reset();
  }
}

// Each activation, both the launch and the later become-active, sends one activate call: with the
// app id when it is configured, and bare when it is not.
TEST_F(AppControllerTest, EveryActivationHandsTheSessionToTheSocialPackage) {
  const struct {
    const char* name;
    std::map<std::string, std::string> settings;
    const char* call;
  } cases[] = {
      {"signed out", {{"social.app_id", kAppId}}, "activate 123456789012345"},
      {"service off", {}, "activate"},
  };
  for (const auto& c : cases) {
    ScriptedSocialNetwork network;
    ScopedSocialNetwork usingNetwork(network);
    ScopedServiceSettings settings(c.settings);
    Launch();
    m_app->applicationWillResignActive();
    m_app->applicationDidBecomeActive();
    EXPECT_EQ(network.calls, (std::vector<std::string>{c.call, c.call})) << c.name;
    m_app.reset();
  }
}

// After a scripted sign-in, termination invalidates the session but leaves the token in the cached
// token file.
TEST_F(AppControllerTest, TheEndOfTheApplicationClosesTheSessionAndKeepsItsToken) {
  ScriptedSocialNetwork network;
  ScopedSocialNetwork usingNetwork(network);
  ScopedServiceSettings settings{{{"social.app_id", kAppId}}};
  Launch();
  ControlFacebook& facebook = *Controller().faceBook();
  facebook.loginFB();
  network.CompleteSignIn("TOKEN", "");
  ASSERT_TRUE(facebook.isSessionValid());
  m_app->applicationWillTerminate();
  EXPECT_FALSE(facebook.isSessionValid());
  EXPECT_NE(m_documents.Read(kSocialTokenCacheName).find("TOKEN"), std::string::npos);
  m_app.reset();
}

// The subscription flag and an existing old news file are set up before launch. Resigning active
// then sends exactly one more feed request than the launch did.
TEST_F(AppControllerTest, ResigningActiveRefreshesTheNewsFeed) {
  NewsFeedServer server;
  ScopedServiceSettings settings{{{"news.feed", server.Url("/feed.xml")}}};
  m_documents.Write(kOldNewsFileName, "<news />");
  StandardUserDefaults().SetBool(kSubscriptionNewsKey, true);
  Launch();
  ASSERT_TRUE(PumpUntilIdle(Http()));
  const int atLaunch = server.Requests("/feed.xml");
  m_app->applicationWillResignActive();
  ASSERT_TRUE(PumpUntilIdle(Http()));
  EXPECT_EQ(server.Requests("/feed.xml"), atLaunch + 1);
  m_app.reset();
}

// With no social settings, the facebook address is not handled by either entry point, while both
// interstitial checks still answer true.
TEST_F(AppControllerTest, AddressesOpenedIntoTheGameAreNotHandledWithoutTheSocialService) {
  Launch();
  EXPECT_FALSE(m_app->handleOpenURL("fb123://authorize"));
  EXPECT_FALSE(m_app->openURL("fb123://authorize", "other"));
  EXPECT_TRUE(m_app->shouldRequestInterstitial());
  EXPECT_TRUE(m_app->shouldShowInterstitial());
}

}  // namespace
