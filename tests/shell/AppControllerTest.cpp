#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/CTimer.h"
#include "platform/AudioSession.h"
#include "platform/ShellBridge.h"
#include "states/CBoard.h"
#include "states/CGS_Game.h"
#include "states/CGS_MainMenu.h"
#include "states/CStateManager.h"
#include "states/Config.h"
#include "states/UndoEntry.h"
#include "stilb/drivers/EngineWorker.h"

namespace {

using AppControllerTest = ShellFixture;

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

TEST_P(HeadlessLaunchTest, DrawsFramesAtTheDevicesPixelSizeAndAnswersAsTheShell) {
  const LaunchCase& c = GetParam();
  Launch(c.device);
  EXPECT_EQ(g_framebufferWidth, c.framebufferWidth);
  EXPECT_EQ(g_framebufferHeight, c.framebufferHeight);
  EXPECT_EQ(g_isIPad, c.isIPad);
  EXPECT_EQ(&Shell(), static_cast<ShellBridge*>(g_pRootViewController));
  EXPECT_EQ(CurrentAudioSessionCategory(), AudioSessionCategory::kAmbient);
  EXPECT_TRUE(Controller().isAnimating());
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
enum Step { kResign, kBecomeActive, kBackground, kForeground, kTerminate };

struct LifecycleCase {
  const char* name;
  std::vector<Step> steps;
  bool animating;
  int interstitials;
};

class LifecycleTest : public ShellFixture,
                      public ::testing::WithParamInterface<std::tuple<LifecycleCase, bool, bool>> {
 protected:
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

TEST_P(LifecycleTest, LoopMusicAndFullScreenAdsFollowTheLifecycle) {
  const auto& [c, musicSetting, otherMusicPlaying] = GetParam();
  g_music = musicSetting;
  const DeviceProfile device = ProfileLike("ipad", "7.0.4", otherMusicPlaying);
  SetCurrentDevice(device);
  CreateMusicPlayer();
  Launch(device);
  EXPECT_EQ(g_isOtherMusicPlaying, otherMusicPlaying);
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

const LifecycleCase kLifecycle[] = {
    {"ColdStart", {}, true, 1},
    {"Resign", {kResign}, false, 1},
    {"ResignAndBack", {kResign, kBecomeActive}, true, 1},
    {"Background", {kBackground}, false, 1},
    {"BackgroundAndForeground", {kBackground, kForeground}, true, 2},
    {"TwiceToTheForeground", {kBackground, kForeground, kBackground, kForeground}, true, 3},
    {"Terminate", {kBackground, kTerminate}, false, 1},
};

INSTANTIATE_TEST_SUITE_P(Paths, LifecycleTest,
                         ::testing::Combine(::testing::ValuesIn(kLifecycle), ::testing::Bool(),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_MusicOn" : "_MusicOff") +
                                  (std::get<2>(info.param) ? "_OtherMusic" : "_NoOtherMusic");
                         });

TEST_F(AppControllerTest, ResigningDrawsOneLastFrameAndBecomingActiveOneFirst) {
  Launch();
  const long frames = Controller().framesDrawn();
  m_app->applicationWillResignActive();
  EXPECT_EQ(Controller().framesDrawn(), frames + 1);
  m_app->applicationDidBecomeActive();
  EXPECT_EQ(Controller().framesDrawn(), frames + 2);
}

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

TEST_P(SystemVersionTest, MajorAndMinorPartBecomeOneNumberAMissingMinorPartBeingZero) {
  Launch(ProfileLike("iphone", GetParam().version));
  EXPECT_FLOAT_EQ(g_systemVersion, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Versions, SystemVersionTest,
                         ::testing::Values(VersionCase{"7", 7.0f}, VersionCase{"7.0.4", 7.0f},
                                           VersionCase{"6.1", 6.1f}, VersionCase{"3.0", 3.0f},
                                           VersionCase{"", 0.0f}));

TEST_F(AppControllerTest, ARetinaPhoneBeforeSystem4DrawsAtItsPointSize) {
  Launch(ProfileLike("iphone", "3.0"), 640, 960);
  EXPECT_EQ(g_framebufferWidth, 320);
  EXPECT_EQ(g_framebufferHeight, 480);
  EXPECT_FALSE(Controller().view().drawsDirectly());  // the window shows it scaled
}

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
  bool MakeCurrent() override { return false; }
  ProcLookUp ProcAddressLookUp() const override { return nullptr; }
  void BindFramebuffer() override { ADD_FAILURE() << "bound without a current context"; }
  void Present() override { ADD_FAILURE() << "presented without a current context"; }
  int PixelWidth() const override { return 768; }
  int PixelHeight() const override { return 1024; }
};

TEST_F(AppControllerTest, AContextThatCannotBeMadeCurrentIsReportedAndNotDrawnWith) {
  testing::internal::CaptureStdout();
  LaunchWith(std::make_unique<StubbornSurface>());
  Refresh(3);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("Failed to set ES context current\n"), std::string::npos);
  EXPECT_EQ(Controller().framesDrawn(), 0);
}

TEST_F(AppControllerTest, AddressesOpenedIntoTheGameAreNotHandledWithoutTheSocialService) {
  Launch();
  EXPECT_FALSE(m_app->handleOpenURL("fb123://authorize"));
  EXPECT_FALSE(m_app->openURL("fb123://authorize", "other"));
  EXPECT_TRUE(m_app->shouldRequestInterstitial());
  EXPECT_TRUE(m_app->shouldShowInterstitial());
}

}  // namespace
