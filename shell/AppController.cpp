#include "shell/AppController.h"

#include <cstdio>

#include "platform/DeviceFacts.h"
#include "platform/DeviceProfile.h"
#include "platform/ServiceSettings.h"
#include "platform/UrlText.h"
#include "platform/sdk/AnalyticsPackage.h"
#include "platform/sdk/SocialNetwork.h"
#include "shell/AdsAllInOne.h"
#include "shell/ControlFacebook.h"
#include "shell/InitAudioSession.h"
#include "shell/NWebView.h"
#include "shell/NewsTolvane.h"
#include "stilb/drivers/EngineWorker.h"

AppController::AppController(RunLoop& loop) : m_loop(loop) {}

AppController::~AppController() {
  // The game's screens and textures go while the window's context still exists.
  m_viewController.reset();
  m_window.reset();
}

bool AppController::didFinishLaunching(std::unique_ptr<GLSurface> window) {
  m_isFirstRunApp = true;
  const DeviceProfile& device = CurrentDevice();
  g_isIPad = device.isTablet;
  g_isOtherMusicPlaying = InitAudioSession();
  startAnalytics();
  g_systemVersion = MajorMinorVersion(device.systemVersion);
  m_window = std::move(window);
  m_viewController = std::make_unique<RootViewController>(m_window.get(), m_loop);
  m_viewController->initialize();
  if (m_window != nullptr) {
    m_window->MakeKeyAndVisible();
  }
  return true;
}

void AppController::startAnalytics() {
  AnalyticsPackage& analytics = InUse<AnalyticsPackage>();
  analytics.startSession(Services().Get("analytics.key"));
  analytics.setLogging(false, false);
}

void AppController::applicationWillResignActive() {
  if (NWebView* browser = m_viewController->webView()) {
    browser->doCancel();
  }
  NewsTolvane::GetNewsTolvane()->UpdateNews();
  m_viewController->drawFrame();
  m_viewController->stopAnimation();
}

void AppController::applicationDidBecomeActive() {
  m_viewController->drawFrame();
  m_viewController->startAnimation();
  const ControlFacebook* facebook = m_viewController->faceBook();
  Social().HandleDidBecomeActive(facebook != nullptr ? facebook->Session() : nullptr);
  if (m_isFirstRunApp) {
    requestInterstitialAd();
    m_isFirstRunApp = false;
  }
}

void AppController::applicationDidEnterBackground() {
  m_viewController->stopAnimation();
}

void AppController::applicationWillEnterForeground() {
  requestInterstitialAd();
}

void AppController::applicationWillTerminate() {
  // Every change of the game was saved as it happened; the sign-in stays for the next run.
  // A reply still searched is dropped unsaved: the saved game has the computer to move, and
  // the next run searches it again.
  g_engineWorker.Stop();
  m_viewController->stopAnimation();
  if (ControlFacebook* facebook = m_viewController->faceBook()) {
    facebook->CloseSession();
  }
}

void AppController::requestInterstitialAd() {
  ++m_interstitialRequests;
  AdsAllInOne::sharedManager().requestInterstitialAd();
}

bool AppController::handleOpenURL(const std::string& url) {
  ControlFacebook* const facebook = m_viewController->faceBook();
  return facebook != nullptr && facebook->HandleOpenURL(url);
}

// The address can carry an access token: only its scheme and host are logged.
bool AppController::openURL(const std::string& url, const std::string&) {
  std::printf("%s\n", UrlForLog(url).c_str());
  return handleOpenURL(url);
}
