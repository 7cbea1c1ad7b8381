/*
 * Exercises the root view controller of the launched application. It covers the animation loop and
 * its frame interval, the timer path on old systems, device and orientation answers, and the
 * default bridge used before and after the controller exists. It also covers the activity spinner,
 * GL context release, Facebook sign-in and invitation, page addresses, alerts and the save-failure
 * alert. ShellFixture launches the app on a device profile, pumps refreshes, and exposes the
 * controller and the shell bridge; most loop tests count framesDrawn across a number of refreshes.
 * A last, fixture-free test checks version comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "WrappedSurface.h"
#include "engine/CMenuSprite.h"
#include "platform/ServiceSettings.h"
#include "platform/ShellBridge.h"
#include "platform/UserDefaults.h"
#include "platform/sdk/ScriptedSocialNetwork.h"
#include "shell/ControlFacebook.h"
#include "shell/Tolvane.h"
#include "states/CGS_Game.h"
#include "states/Config.h"

namespace {

using RootViewControllerTest = ShellFixture;

// One row of the interval table: the interval set, the interval read back, and the frames in 12
// refreshes, which is 12 divided by the effective interval, so 3 gives 4.
struct IntervalCase {
  const char* name;
  int interval;
  int expectedInterval;
  int framesIn12Refreshes;
};

class FrameIntervalTest : public ShellFixture,
                          public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(FrameIntervalTest, TheRunningLoopDrawsOnceEveryIntervalRefreshes) {
  const IntervalCase& c = GetParam();
  Launch();
  // Set after launch, so the running loop must take the interval up without a restart.
  Controller().setAnimationFrameInterval(c.interval);
  EXPECT_EQ(Controller().animationFrameInterval(), c.expectedInterval);
  EXPECT_TRUE(Controller().isAnimating());
  // Snapshot, so frames drawn during launch are not counted.
  const long frames = Controller().framesDrawn();
  Refresh(12);
  EXPECT_EQ(Controller().framesDrawn() - frames, c.framesIn12Refreshes);
}

// Zero and negative are raised to 1 and draw on every refresh.
INSTANTIATE_TEST_SUITE_P(Intervals, FrameIntervalTest,
                         ::testing::Values(IntervalCase{"Zero", 0, 1, 12},
                                           IntervalCase{"Negative", -1, 1, 12},
                                           IntervalCase{"One", 1, 1, 12},
                                           IntervalCase{"Two", 2, 2, 6},
                                           IntervalCase{"Three", 3, 3, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RootViewControllerTest, StartingTwiceMakesOneLoopAndStoppingTwiceIsHarmless) {
  // Music on, so starting and stopping the loop can be seen through g_musicStarted.
  g_music = true;
  CreateMusicPlayer();
  Launch();
  Controller().startAnimation();
  StopMusic();  // the music stopped by someone else starts again with the next start
  Controller().startAnimation();
  // The second start ran the music again although the loop was already running.
  EXPECT_TRUE(g_musicStarted);
  const long frames = Controller().framesDrawn();
  Refresh(6);
  // Six frames for six refreshes: the two starts made one loop, where two loops would have drawn
  // twelve.
  EXPECT_EQ(Controller().framesDrawn() - frames, 6);
  Controller().stopAnimation();
  Controller().stopAnimation();
  // Stopping ends the music, and the second stop must leave things as they are.
  EXPECT_FALSE(g_musicStarted);
  Refresh(6);
  // Still six since the snapshot: nothing is drawn while stopped.
  EXPECT_EQ(Controller().framesDrawn() - frames, 6);
}

TEST_F(RootViewControllerTest, AnIntervalSetWhileStoppedTakesEffectAtTheNextStart) {
  Launch();
  Controller().stopAnimation();
  Controller().setAnimationFrameInterval(2);
  EXPECT_FALSE(Controller().isAnimating());
  Refresh(4);
  Controller().startAnimation();
  const long frames = Controller().framesDrawn();
  // Eight refreshes after the start give 4 frames, one for every two refreshes, so the interval
  // set while stopped was kept.
  Refresh(8);
  EXPECT_EQ(Controller().framesDrawn() - frames, 4);
}

TEST_F(RootViewControllerTest, BeforeSystem31ATimerDrawsEvery12AndAHalfMilliseconds) {
  // A system below 3.1 takes the timer path, which is driven here by stepping the fixture's clock
  // and running due timers by hand.
  Launch(ProfileLike("ipad", "3.0"));
  const long frames = Controller().framesDrawn();
  // 80 steps of 12.5 ms make one second, and at interval 1 each step draws a frame.
  for (int i = 1; i <= 80; ++i) {
    m_now += 0.0125;
    m_loop.RunPending(m_now);
  }
  EXPECT_EQ(Controller().framesDrawn() - frames, 80);
  Controller().setAnimationFrameInterval(2);  // 25 ms
  const long restarted = Controller().framesDrawn();
  // The same second now gives 40 frames, one per two steps, so the new period took effect at once.
  for (int i = 1; i <= 80; ++i) {
    m_now += 0.0125;
    m_loop.RunPending(m_now);
  }
  EXPECT_EQ(Controller().framesDrawn() - restarted, 40);
}

TEST_F(RootViewControllerTest, PausingTheGamePlayStopsAndRestartsTheLoop) {
  Launch();
  Controller().setPauseGamePlay(true);
  EXPECT_FALSE(Controller().isAnimating());
  Controller().setPauseGamePlay(false);
  EXPECT_TRUE(Controller().isAnimating());
}

// A device profile name and whether isiPod should answer yes for it.
struct DeviceCase {
  const char* device;
  bool isiPod;
};

class DeviceAnswersTest : public ShellFixture, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceAnswersTest, SmallDevicesAndPortraitOnly) {
  Launch(GetParam().device);
  RootViewController& controller = Controller();
  EXPECT_EQ(controller.isiPod(), GetParam().isiPod);
  EXPECT_EQ(Shell().isiPod(), GetParam().isiPod);
  // Every profile here answers portrait.
  EXPECT_EQ(controller.interfaceOrientation(), kOrientationPortrait);
  EXPECT_EQ(controller.supportedInterfaceOrientations(), 6);
  EXPECT_TRUE(controller.shouldAutorotate());
  EXPECT_EQ(controller.preferredInterfaceOrientationForPresentation(), kOrientationPortrait);

  // Landscape is refused. A refusal leaves the status bar as it was, so the bar is checked after
  // both refusals and before the first acceptance.
  EXPECT_FALSE(controller.shouldAutorotateToInterfaceOrientation(kOrientationLandscapeRight));
  EXPECT_FALSE(controller.shouldAutorotateToInterfaceOrientation(kOrientationLandscapeLeft));
  EXPECT_FALSE(controller.statusBarHidden()) << "a refused orientation leaves the status bar";
  EXPECT_TRUE(controller.shouldAutorotateToInterfaceOrientation(kOrientationPortraitUpsideDown));
  // Accepting upside-down portrait hides the status bar.
  EXPECT_TRUE(controller.statusBarHidden());
  EXPECT_TRUE(controller.shouldAutorotateToInterfaceOrientation(kOrientationPortrait));
}

INSTANTIATE_TEST_SUITE_P(Profiles, DeviceAnswersTest,
                         ::testing::Values(DeviceCase{"ipad", false}, DeviceCase{"iphone", true},
                                           DeviceCase{"iphone5", true}, DeviceCase{"ipod", true}),
                         [](const auto& info) { return std::string(info.param.device); });

TEST_F(RootViewControllerTest, BridgeCallsBeforeAndAfterTheControllerAnswerAsTheDefault) {
  // The bridge in use before launch, kept to show that the same one returns once the app is gone.
  ShellBridge* const before = &Shell();
  EXPECT_EQ(g_pRootViewController, nullptr);
  Shell().animationSpinner(false);  // no controller yet: nothing happens
  Launch("ipod");
  EXPECT_EQ(&Shell(), static_cast<ShellBridge*>(g_pRootViewController));
  // Destroying the app clears the global controller and puts the default bridge back.
  m_app.reset();
  EXPECT_EQ(&Shell(), before);
  EXPECT_EQ(g_pRootViewController, nullptr);
  // Calls on the default bridge must pass without effect, and it offers no invitation.
  Shell().animationSpinner(true);
  Shell().goWeb("http://127.0.0.1/");
  EXPECT_FALSE(Shell().isFBInvite());
}

TEST_F(RootViewControllerTest, TheSpinnerFollowsTheLastCallAndIsLogged) {
  Launch();
  // Each call is logged, a repeated one too, in the order made.
  testing::internal::CaptureStdout();
  Shell().animationSpinner(true);
  Shell().animationSpinner(true);
  EXPECT_TRUE(Controller().spinnerAnimating());
  Shell().animationSpinner(false);
  EXPECT_FALSE(Controller().spinnerAnimating());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "animationSpinner: 1\nanimationSpinner: 1\nanimationSpinner: 0\n");
}

// YES centres the spinner in the view's frame as it is at that moment; twice keeps one
// spinner running, centred anew.
TEST_F(RootViewControllerTest, TheSpinnerIsCentredInTheViewAsItIsWhenItIsStarted) {
  Launch();
  // A reference, so the same spinner is checked after each start.
  const ActivityIndicator& spinner = Controller().spinner();
  struct Case {
    UiRect view;
    float centreX;
    float centreY;
  };
  // The centre is half the frame: 320 by 480 gives 160, 240, and 600 by 800 gives 300, 400.
  for (const Case& c : {Case{{0, 0, 320, 480}, 160, 240}, Case{{0, 0, 600, 800}, 300, 400}}) {
    Controller().GetView().frame = c.view;
    Shell().animationSpinner(true);
    EXPECT_TRUE(Controller().spinnerAnimating());
    EXPECT_FLOAT_EQ(spinner.frame.x + spinner.frame.w / 2, c.centreX);
    EXPECT_FLOAT_EQ(spinner.frame.y + spinner.frame.h / 2, c.centreY);
  }
  // After two starts, the spinner is among the subviews exactly once.
  EXPECT_EQ(std::count(Controller().GetView().Subviews().begin(),
                       Controller().GetView().Subviews().end(), &spinner),
            1);
}

// The spinner is drawn over the game at the window's centre: white spokes with dark edges
// and nothing between them, so what lies under it keeps its colours.
TEST_F(RootViewControllerTest, TheSpinnerIsDrawnCentredOverTheGameWhileShown) {
  Launch();
  Refresh(2);
  // Sum of red, green and blue, from 0 to 765; alpha is left out.
  const auto brightness = [](const std::array<std::uint8_t, 4>& pixel) {
    return pixel[0] + pixel[1] + pixel[2];
  };
  // Window points on the tablet: the centre, a spoke straight above it, the edge beside that
  // spoke, and a point beside the spinner.
  const float centreX = 384.0f;
  const float centreY = 512.0f;
  // 30 up lands on the top spoke, 5 right of that on its dark edge, and 100 right of centre is
  // past the spinner.
  const float spokeY = centreY - 30.0f;
  const float edgeX = centreX + 5.0f;
  const float besideX = centreX + 100.0f;
  const auto centreBefore = ScreenPixel(centreX, centreY);
  const auto spokeBefore = ScreenPixel(centreX, spokeY);
  const auto edgeBefore = ScreenPixel(edgeX, spokeY);
  const auto besideBefore = ScreenPixel(besideX, centreY);

  Shell().animationSpinner(true);
  Refresh();
  EXPECT_EQ(ScreenPixel(centreX, centreY), centreBefore) << "nothing darkens the game";
  // A spoke over the game must be brighter by more than 150 of the 765 steps.
  EXPECT_GT(brightness(ScreenPixel(centreX, spokeY)), brightness(spokeBefore) + 150);
  EXPECT_LT(brightness(ScreenPixel(edgeX, spokeY)), brightness(edgeBefore));
  EXPECT_EQ(ScreenPixel(besideX, centreY), besideBefore);

  Shell().animationSpinner(false);
  Refresh();
  // Once stopped, the spoke's pixel returns to the game's own.
  EXPECT_EQ(ScreenPixel(centreX, spokeY), spokeBefore);
}

TEST_F(RootViewControllerTest, TheSpinnerStandsCentredAboveTheViewAndHidesWhenStopped) {
  Launch();
  // A reference to the live list, so it shows the reorder below.
  const std::vector<View*>& views = Controller().GetView().Subviews();
  const ActivityIndicator& spinner = Controller().spinner();
  ASSERT_FALSE(views.empty());
  EXPECT_EQ(views.back(), &spinner) << "above the news button and everything else";
  EXPECT_FLOAT_EQ(spinner.frame.x + spinner.frame.w / 2, 384.0f);
  EXPECT_FLOAT_EQ(spinner.frame.y + spinner.frame.h / 2, 512.0f);
  EXPECT_TRUE(spinner.hidden);
  Shell().animationSpinner(true);
  EXPECT_FALSE(spinner.hidden);
  Shell().animationSpinner(false);
  EXPECT_TRUE(spinner.hidden);

  // Bringing the news button to front puts it above the spinner without adding either view twice.
  Controller().bringSomeViewToFront();
  EXPECT_EQ(views.back(), static_cast<View*>(Controller().mTolvaneButton()));
  EXPECT_EQ(views.size(), 2u) << "the news button and the spinner, once each";
}

// The controller lets go of its context, and of the thread's current context only when that
// is its own; the view keeps drawing with its own.
TEST_F(RootViewControllerTest, AnUnloadedViewLetsGoOfTheContextCurrentOnlyWhenItIsOurs) {
  // Both cases run on fresh launches; m_app is reset at the end of each round.
  for (const bool oursIsCurrent : {true, false}) {
    Launch();
    // A second small surface to hold the current context when ours should not.
    auto other = HeadlessGLSurface::Create(16, 16);
    ASSERT_NE(other, nullptr);
    GLSurface* const ours = m_app->window();
    ASSERT_EQ(Controller().context(), ours);
    GLSurface& current = oursIsCurrent ? *ours : *other;
    ASSERT_TRUE(current.MakeCurrent());
    Controller().ViewDidUnload();
    EXPECT_EQ(Controller().context(), nullptr);
    // Ours stops being current; another surface's context stays current.
    EXPECT_EQ(current.IsCurrent(), !oursIsCurrent) << "ours current: " << oursIsCurrent;
    const long frames = Controller().framesDrawn();
    Refresh();
    // The view still draws a frame after the controller has let go of its context.
    EXPECT_EQ(Controller().framesDrawn(), frames + 1);
    m_app.reset();
  }
}

// A surface that tells, whenever its context is made current, whether the social network's
// service has been made (it hands its sign-in view to the network), and, when it goes, whether
// its context was still current.
class WatchedSurface : public WrappedSurface {
 public:
  // Wraps a 768 by 1024 headless surface, the tablet's size; the vector and the bool are held by
  // reference and must outlive the surface.
  WatchedSurface(const ScriptedSocialNetwork& network, std::vector<bool>& serviceMadeAtEachCurrent,
                 bool& currentWhenDestroyed)
      : WrappedSurface(HeadlessGLSurface::Create(768, 1024)),
        m_network(network),
        m_serviceMade(serviceMadeAtEachCurrent),
        m_currentWhenDestroyed(currentWhenDestroyed) {}
  ~WatchedSurface() override { m_currentWhenDestroyed = IsCurrent(); }

  bool MakeCurrent() override {
    // Records before delegating, so each entry shows whether the network already had a sign-in
    // view when the context was made current.
    m_serviceMade.push_back(m_network.loginView != nullptr);
    return WrappedSurface::MakeCurrent();
  }

 private:
  const ScriptedSocialNetwork& m_network;
  std::vector<bool>& m_serviceMade;
  bool& m_currentWhenDestroyed;
};

// The GL context is made current before the social network's service is made, and the
// controller that goes leaves it current nowhere.
TEST_F(RootViewControllerTest, TheContextComesBeforeTheSocialServiceAndIsLeftCurrentNowhere) {
  ScriptedSocialNetwork network;
  ScopedSocialNetwork usingNetwork(network);
  ScopedServiceSettings settings{{{"social.app_id", "123456789012345"}}};
  SetCurrentDevice(*FindDeviceProfile("ipad"));
  std::vector<bool> serviceMade;
  // Starts true, so only the surface's destructor can make it false.
  bool currentWhenDestroyed = true;
  LaunchWith(std::make_unique<WatchedSurface>(network, serviceMade, currentWhenDestroyed));
  ASSERT_NE(network.loginView, nullptr) << "the service was made";
  ASSERT_FALSE(serviceMade.empty());
  EXPECT_FALSE(serviceMade.front()) << "the context was made current first";
  Refresh(2);
  // Resetting the app ends the surface, whose destructor records whether its context was still
  // current.
  m_app.reset();
  EXPECT_FALSE(currentWhenDestroyed);
}

TEST_F(RootViewControllerTest, TheControllerSignsInAndOutThroughTheFacebookService) {
  ScriptedSocialNetwork network;
  ScopedSocialNetwork usingNetwork(network);
  ScopedServiceSettings settings{{{"social.app_id", "123456789012345"}}};
  Launch();
  ControlFacebook& facebook = *Controller().faceBook();
  // loginFacebook only leaves a sign-in pending on the scripted network; CompleteSignIn finishes
  // it with a token.
  Controller().loginFacebook();
  ASSERT_TRUE(network.HasPendingSignIn());
  network.CompleteSignIn("TOKEN", "");
  EXPECT_TRUE(facebook.isSessionValid());
  Controller().logoutFacebook();
  EXPECT_FALSE(facebook.isSessionValid());
  Controller().loginFacebook();
  EXPECT_TRUE(network.HasPendingSignIn()) << "signed out, it asks again";
}

TEST_F(RootViewControllerTest, AConfirmedInvitationTakesTheButtonAwayAndIsKept) {
  Launch();
  CMenuSprite invite("data/Menu/Game/FB", CMenuSprite::kNoId);
  g_fbInviteSprite = &invite;
  // False means the invitation was confirmed: the sprite is disabled, the global is cleared and
  // OneFBInvite is stored false.
  Controller().synchronizeCallBackFBInvite(false);
  EXPECT_FALSE(invite.IsEnabled());
  EXPECT_EQ(g_fbInviteSprite, nullptr);
  // Defaults opposite to the expected value prove the key was written: true here, false below.
  EXPECT_FALSE(StandardUserDefaults().GetBool("OneFBInvite", true));
  invite.ReleaseImages();
  // Posting sets the stored flag back to true.
  Controller().setPostFB(true);
  EXPECT_TRUE(StandardUserDefaults().GetBool("OneFBInvite", false));
}

TEST_F(RootViewControllerTest, TheMakersPagesComeFromTheServiceSettings) {
  Launch();
  {
    // These settings hold only inside the block; after it, empty settings give empty addresses.
    ScopedServiceSettings settings({{"links.facebook", "http://127.0.0.1/f"},
                                    {"links.twitter", "http://127.0.0.1/t"},
                                    {"links.apps", "http://127.0.0.1/a"}});
    EXPECT_EQ(Shell().pageAddress(kMakerFacebookPage), "http://127.0.0.1/f");
    EXPECT_EQ(Shell().pageAddress(kMakerTwitterPage), "http://127.0.0.1/t");
    EXPECT_EQ(Shell().pageAddress(kMakerAppsPage), "http://127.0.0.1/a");
    // A page number with no setting answers empty.
    EXPECT_EQ(Shell().pageAddress(0), "");
  }
  ScopedServiceSettings none({});
  EXPECT_EQ(Shell().pageAddress(kMakerAppsPage), "");
}

TEST_F(RootViewControllerTest, AnAlertHasOneOkButtonAndReplacesTheOneBefore) {
  Launch();
  Controller().showAlertWithTitle("Facebook", "The story could not be posted.");
  AlertView* first = Controller().alert();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsVisible());
  EXPECT_EQ(first->ButtonTitles(), std::vector<std::string>{"OK"});
  // A second alert replaces the first, and Message shows the new text.
  Controller().showAlertWithTitle("Facebook", "Again.");
  ASSERT_NE(Controller().alert(), nullptr);
  EXPECT_EQ(Controller().alert()->Message(), "Again.");
  // The single button, index 0, dismisses it.
  Controller().alert()->Press(0);
  EXPECT_FALSE(Controller().alert()->IsVisible());
}

// Folder in the way of the saved game: the save fails for every user, root included.
TEST_F(RootViewControllerTest, AFailedSaveShowsItsAlertOncePerRun) {
  std::filesystem::create_directory(m_documents.File(kConfigFileName));
  testing::internal::CaptureStdout();
  Launch();
  // The first failed save shows the alert.
  SaveConfig();
  AlertView* alert = Controller().alert();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->IsVisible());
  EXPECT_EQ(alert->Title(), "Your game could not be saved");
  EXPECT_EQ(alert->ButtonTitles(), std::vector<std::string>{"OK"});
  alert->Press(0);
  // A second failure in the same run shows nothing, so the dismissed alert stays hidden.
  SaveConfig();
  // Printed when the check fails, to show what the saves logged.
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(Controller().alert()->IsVisible()) << output;
}

// A version, the one it is compared against, and whether it should come out below.
struct VersionOrder {
  const char* version;
  const char* than;
  bool below;
};

TEST(SystemVersionBelow, ComparesPartByPartAsNumbers) {
  // Parts compare as numbers, so 10.0 is not below 3.1 although '1' sorts before '3' as text. A
  // missing part counts as lower, so 3 is below 3.1, and the empty string is below 3.1.
  const VersionOrder cases[] = {
      {"3.0", "3.1", true},    {"3", "3.1", true},      {"3.1", "3.1", false},
      {"3.1.2", "3.1", false}, {"10.0", "3.1", false},  {"2.2.1", "3.1", true},
      {"", "3.1", true},       {"7.0.4", "3.1", false},
  };
  for (const VersionOrder& c : cases) {
    EXPECT_EQ(SystemVersionBelow(c.version, c.than), c.below) << c.version << " vs " << c.than;
  }
}

}  // namespace
