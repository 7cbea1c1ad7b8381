/*
 * Runs the game in its view. initialize registers the controller as the shell bridge, makes the
 * window's context current, and sets up the news button, social control and spinner. It then binds
 * the framebuffer and starts the game only when a context exists. Each tick of the display link or
 * timer calls drawFrame, which takes news-button presses, runs the game frame, draws the overlays
 * and presents only changed frames. The bridge methods forward the game's requests to the ads,
 * social, news and music services, and the destructor undoes initialize with the context current
 * while game resources are freed.
 */
#include "shell/RootViewController.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/ActivitySpinner.h"
#include "engine/CTouchManager.h"
#include "engine/Canvas.h"
#include "engine/Music.h"
#include "platform/DeviceFacts.h"
#include "platform/DeviceProfile.h"
#include "platform/HttpClient.h"
#include "platform/ServiceSettings.h"
#include "platform/UserDefaults.h"
#include "platform/ui/MainScreen.h"
#include "shell/AdsAllInOne.h"
#include "shell/ControlFacebook.h"
#include "shell/NWebView.h"
#include "shell/NewsTolvane.h"
#include "shell/Tolvane.h"
#include "states/CGS_Game.h"
#include "states/CStateManager.h"
#include "states/Frame.h"
#include "states/GameStartup.h"

// Set by initialize and cleared by the destructor, but only while it still points at this
// controller.
RootViewController* g_pRootViewController = nullptr;

namespace {

// One bit per orientation number, so the mask holds the upright and upside-down portrait positions
// only.
constexpr int kPortraitMask = (1 << kOrientationPortrait) | (1 << kOrientationPortraitUpsideDown);
constexpr const char* kFirstTimerSystem = "3.1";
constexpr double kTimerTick = 0.0125;
// The side of the large spinner, in points.
constexpr float kSpinnerSide = 37.0f;

// The view's drawable: a screen of the Retina kind shows its points doubled from system 4 on.
int DrawableLength(int points, const DeviceProfile& device) {
  // Example: 320 points at scale 2 give 640 on system 4.0 and 320 on system 3.x.
  return g_systemVersion >= 4.0f && device.scale > 1 ? points * device.scale : points;
}

}  // namespace

RootViewController::RootViewController(GLSurface* window, RunLoop& loop)
    : m_loop(loop),
      m_window(window),
      m_view(DrawableLength(CurrentDevice().widthPoints, CurrentDevice()),
             DrawableLength(CurrentDevice().heightPoints, CurrentDevice())) {}

RootViewController::~RootViewController() {
  // Stopping the loop first means no tick can draw while the members below are torn down; it also
  // stops the music.
  stopAnimation();
  m_pFaceBook.reset();
  // Making the context current before the rest lets the button, the web view and the game free
  // their GL resources in it; `current` decides below whether the game may be shut down.
  const bool current = m_view.context() != nullptr && m_window->MakeCurrent();
  // The news button's textures belong to the context too.
  m_tolvaneButton.reset();
  NewsTolvane::Delete();
  m_webView.reset();
  // A zero id means initialize never added the pump task.
  if (m_httpPumpTask != 0) {
    m_loop.RemoveFrameTask(m_httpPumpTask);
  }
  if (m_gameStarted && current) {
    // The screens and textures belong to the context: they go before it.
    ShutdownGame();
  }
  LetGoOfContext();
  m_view.setContext(nullptr);
  // Puts back whatever bridge was registered before initialize, and only when this controller
  // registered itself.
  if (m_registered) {
    SetShellBridge(m_previousBridge);
  }
  if (g_pRootViewController == this) {
    g_pRootViewController = nullptr;
  }
}

void RootViewController::initialize() {
  g_pRootViewController = this;
  // The previous bridge is kept so that the destructor can restore it.
  m_previousBridge = SetShellBridge(this);
  m_registered = true;
  const UiRect screen = MainScreenBounds();
  m_tolvaneButton = std::make_unique<Tolvane>(*this, UiPoint{screen.w / 2, screen.h}, 0);
  m_isiPod = IsSmallDeviceModel(CurrentDevice().modelName);
  // No frame waits on the network: the transfers move on once per pass of the loop.
  m_httpPumpTask = m_loop.AddFrameTask([] { Http().Pump(); });

  GLSurface* context = m_window;
  if (context == nullptr) {
    std::printf("Failed to create ES context\n");
  } else if (!context->MakeCurrent()) {
    std::printf("Failed to set ES context current\n");
    context = nullptr;
  }
  m_context = context;
  m_animationFrameInterval = 1;
  m_pFaceBook = std::make_unique<ControlFacebook>(*this, &GetView());
  // Centred on the screen bounds; animationSpinner centres it again on the view each time it
  // starts.
  m_spinner.frame = UiRect{(screen.w - kSpinnerSide) / 2, (screen.h - kSpinnerSide) / 2,
                           kSpinnerSide, kSpinnerSide};
  m_spinner.SetHidesWhenStopped(true);
  loadSpinner();
  m_view.setContext(context);
  m_view.setFramebuffer();
  if (!HaveContext()) {
    return;
  }
  InitGameEntry();
  m_gameStarted = true;
}

void RootViewController::loadSpinner() {
  GetView().AddSubview(m_spinner);
  GetView().BringSubviewToFront(m_spinner);
}

void RootViewController::ViewDidUnload() {
  ViewController::ViewDidUnload();
  LetGoOfContext();
}

void RootViewController::LetGoOfContext() {
  if (m_context != nullptr && m_context->IsCurrent()) {
    m_context->ReleaseCurrent();
  }
  m_context = nullptr;
}

bool RootViewController::HaveContext() {
  if (m_view.context() != nullptr) {
    return true;
  }
  if (!m_toldNoContext) {
    std::printf(
        "RootViewController: no GL context; the game does not start and nothing is drawn\n");
    m_toldNoContext = true;
  }
  return false;
}

void RootViewController::startAnimation() {
  if (!m_animating) {
    // Before system 3.1 a repeating timer fires every m_animationFrameInterval * kTimerTick
    // seconds; from 3.1 on a display link with the same interval draws instead.
    if (SystemVersionBelow(CurrentDevice().systemVersion, kFirstTimerSystem)) {
      m_animationTimer = std::make_unique<RepeatingTimer>(
          m_loop, m_animationFrameInterval * kTimerTick, [this] { drawFrame(); });
    } else {
      m_displayLink = std::make_unique<DisplayLink>([this] { drawFrame(); });
      m_displayLink->SetFrameInterval(m_animationFrameInterval);
      m_displayLink->AddToRunLoop(m_loop);
    }
    m_animating = true;
    // Dropping the pause lets the game's timers run again.
    m_timePaused.reset();
  }
  // Music is asked for on every call, even when the loop was already running.
  StartMusicIfAllowed();
}

void RootViewController::stopAnimation() {
  if (m_animating) {
    // Destroying the timer or the link ends its callbacks; the TimerPause placed below holds the
    // game's time until startAnimation drops it.
    m_animationTimer.reset();
    m_displayLink.reset();
    m_animating = false;
    m_timePaused.emplace();
  }
  StopMusic();
}

void RootViewController::setAnimationFrameInterval(int frameInterval) {
  if (frameInterval < 1) {
    return;
  }
  m_animationFrameInterval = frameInterval;
  // Restarting is how a new interval reaches the timer or the display link, which take it only
  // when they are built.
  if (m_animating) {
    stopAnimation();
    startAnimation();
  }
}

void RootViewController::drawFrame() {
  if (!m_gameStarted || !HaveContext()) {
    return;
  }
  m_view.setFramebuffer();
  // Presses on the news button are taken before DrawFrame so the game never sees them.
  TakeNewsButtonPresses();
  DrawFrame();
  if (m_spinner.IsAnimating()) {
    DrawActivitySpinner(m_spinnerTimer.GetElapsed());
  }
  // The button is drawn last so it stays over the game and the spinner; it is left out while a
  // game panel awaits an answer, as TakeNewsButtonPresses ignores it then.
  if (m_tolvaneButton != nullptr && !GameAwaitsAnswer()) {
    m_tolvaneButton->Draw();
  }
  // The surface still shows a frame equal to this one: nothing to present.
  if (FinishCanvasFrame()) {
    m_view.presentFramebuffer();
    // framesDrawn counts every frame the game ran; framesPresented counts only those that reached
    // the screen.
    ++m_framesPresented;
  }
  ReturnFromNewsPage();
  ++m_framesDrawn;
}

void RootViewController::repaintLastFrame() {
  if (!m_gameStarted || !HaveContext()) {
    return;
  }
  m_view.setFramebuffer();
  // Nothing is presented when the canvas cannot repaint its last frame.
  if (RepaintLastCanvasFrame()) {
    m_view.presentFramebuffer();
  }
}

bool RootViewController::shouldAutorotateToInterfaceOrientation(int orientation) {
  if (!IsPortrait(orientation)) {
    return false;
  }
  // Accepting a portrait orientation also hides the status bar; any other orientation is refused
  // and leaves the bar as it was.
  m_statusBarHidden = true;
  return true;
}

int RootViewController::supportedInterfaceOrientations() const {
  return kPortraitMask;
}

// A panel of the game that waits for an answer covers the news button and takes every touch.
bool RootViewController::GameAwaitsAnswer() {
  return g_stateManager != nullptr && g_stateManager->AnswerAwaited();
}

void RootViewController::TakeNewsButtonPresses() {
  // Zero framebuffer sizes would divide by zero in the conversion below.
  if (m_tolvaneButton == nullptr || g_framebufferWidth <= 0 || g_framebufferHeight <= 0 ||
      GameAwaitsAnswer()) {
    return;
  }
  const UiRect screen = MainScreenBounds();
  // Walks backwards, so that if a cancellation removes a record, the indices still to visit stay
  // valid; only touches that have just begun are considered.
  for (int i = g_touchManager.GetTouchCount() - 1; i >= 0; --i) {
    const TouchRecord& record = g_touchManager.GetTouch(static_cast<unsigned>(i));
    if (record.phase != kTouchPhaseBegan) {
      continue;
    }
    // Framebuffer pixels become points with y counted from the bottom: at 640x960 pixels on a
    // 320x480 screen, (100, 900) becomes (50, 30).
    const PlatformTouch touch{
        record.identity, record.x * screen.w / static_cast<float>(g_framebufferWidth),
        screen.h - record.y * screen.h / static_cast<float>(g_framebufferHeight)};
    if (m_tolvaneButton->HandlePress(UiPoint{touch.x, touch.y})) {
      g_touchManager.TouchesCancelled(std::span<const PlatformTouch>(&touch, 1));
    }
  }
}

void RootViewController::ReturnFromNewsPage() {
  if (m_tolvaneButton == nullptr) {
    return;
  }
  NavigationController& navigation = m_tolvaneButton->navigationController();
  // The news view is popped once it is on top and its web view has stopped loading.
  if (&navigation.Top() == &m_tolvaneButton->tolvaneView() &&
      !m_tolvaneButton->tolvaneView().webView.IsLoading()) {
    navigation.Pop(true);
  }
}

void RootViewController::goWeb(const std::string& url) {
  // The old browser goes before the new one is made, so two never exist at once.
  m_webView.reset();
  m_webView = std::make_unique<NWebView>(*this);
  m_webView->goWeb(url);
}

bool RootViewController::isiPod() {
  return m_isiPod;
}

int RootViewController::interfaceOrientation() {
  // The desktop window never turns.
  return kOrientationPortrait;
}

void RootViewController::animationSpinner(bool animate) {
  std::printf("animationSpinner: %d\n", animate ? 1 : 0);
  if (!animate) {
    m_spinner.StopAnimating();
    return;
  }
  // The timer restarts only when the spinner was stopped, so repeated calls keep its turning
  // smooth.
  if (!m_spinner.IsAnimating()) {
    m_spinnerTimer.Reset();
  }
  // Centred in the view as it is now, which may have changed since the start.
  const UiRect view = GetView().frame;
  m_spinner.frame.x = (view.w - m_spinner.frame.w) / 2;
  m_spinner.frame.y = (view.h - m_spinner.frame.h) / 2;
  m_spinner.StartAnimating();
}

void RootViewController::createBanner(int position) {
  AdsAllInOne::sharedManager().createBanner(position);
}

void RootViewController::hideBanner(bool destroy) {
  AdsAllInOne::sharedManager().hideBanner(destroy);
}

void RootViewController::showNewsButton() {
  if (m_tolvaneButton != nullptr) {
    m_tolvaneButton->showButton();
  }
}

void RootViewController::hideNewsButton() {
  if (m_tolvaneButton != nullptr) {
    m_tolvaneButton->hideButton();
  }
}

void RootViewController::inviteFriends() {
  if (m_pFaceBook != nullptr) {
    // The invitation runs only once the login has succeeded, through the same control.
    m_pFaceBook->DoSomeActionAfterLogin([this] { m_pFaceBook->inviteFriends(); });
  }
}

bool RootViewController::isFBInvite() {
  // Without the social network's settings an invitation could never be sent: offer none.
  return m_pFaceBook != nullptr && m_pFaceBook->isConfigured() && ControlFacebook::getFBInvite();
}

void RootViewController::startMusic() {
  StartMusic();
}

void RootViewController::stopMusic() {
  StopMusic();
}

std::string RootViewController::pageAddress(int page) {
  // Any page other than the three known ones gives an empty address.
  switch (page) {
    case kMakerFacebookPage:
      return Services().Get("links.facebook");
    case kMakerTwitterPage:
      return Services().Get("links.twitter");
    case kMakerAppsPage:
      return Services().Get("links.apps");
    default:
      return "";
  }
}

void RootViewController::setPostFB(bool offered) {
  // The button is removed before the answer is stored.
  DisableFBInviteButton();
  ControlFacebook::setFBInvite(offered);
}

void RootViewController::synchronizeCallBackFBInvite(bool offered) {
  // Handled exactly as setPostFB.
  setPostFB(offered);
}

void RootViewController::setPauseGamePlay(bool pause) {
  if (pause) {
    stopAnimation();
  } else {
    startAnimation();
  }
}

void RootViewController::bringSomeViewToFront() {
  if (m_tolvaneButton != nullptr) {
    GetView().BringSubviewToFront(*m_tolvaneButton);
  }
}

void RootViewController::loginFacebook() {
  if (m_pFaceBook != nullptr) {
    m_pFaceBook->loginFB();
  }
}

void RootViewController::logoutFacebook() {
  if (m_pFaceBook != nullptr) {
    m_pFaceBook->logoutFB();
  }
}

void RootViewController::showAlertWithTitle(const std::string& title, const std::string& message) {
  m_alert = std::make_unique<AlertView>(title, message, std::vector<std::string>{"OK"});
  m_alert->Show();
}

void RootViewController::synchronizeFBLogin(bool) {}

void RootViewController::deblockButtonGuessFB() {}

void RootViewController::DonePostMessage() {}

bool SystemVersionBelow(const std::string& version, const std::string& than) {
  std::istringstream left(version);
  std::istringstream right(than);
  std::string leftPart;
  std::string rightPart;
  // Parts compare as numbers, so "10" is above "3" where a text comparison would put it below; a
  // part strtol cannot read counts as 0.
  while (true) {
    const bool haveLeft = static_cast<bool>(std::getline(left, leftPart, '.'));
    const bool haveRight = static_cast<bool>(std::getline(right, rightPart, '.'));
    // Running out on the right first, or on both sides at once, means not below: "3.1" is not
    // below "3.1", nor is "3.1.2". Running out only on the left means below: "3" is below "3.1".
    if (!haveRight) {
      return false;
    }
    if (!haveLeft) {
      return true;
    }
    const long a = std::strtol(leftPart.c_str(), nullptr, 10);
    const long b = std::strtol(rightPart.c_str(), nullptr, 10);
    if (a != b) {
      return a < b;
    }
  }
}
