#pragma once

#include <memory>
#include <string>

#include "platform/GLSurface.h"
#include "platform/RunLoop.h"
#include "shell/Dialogs.h"
#include "shell/RootViewController.h"

// The application delegate, which carries the status-posting dialogs: answers the launch,
// the lifecycle notifications that the desktop application (DesktopApplication.h) turns the
// window's events into, and the web addresses opened into the program. Main thread only.
class AppController : public Dialogs {
 public:
  explicit AppController(RunLoop& loop = MainRunLoop());
  ~AppController() override;
  AppController(const AppController&) = delete;
  AppController& operator=(const AppController&) = delete;

  // Records the device facts, sets up the audio session, starts the analytics, starts the
  // game in `window` (owned from now on; null when none could be made), and then shows the
  // window. Always true.
  bool didFinishLaunching(std::unique_ptr<GLSurface> window);

  void applicationWillResignActive();
  void applicationDidBecomeActive();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  void applicationWillTerminate();

  // Whether a web address opened into the program was handled.
  bool handleOpenURL(const std::string& url);
  bool openURL(const std::string& url, const std::string& sourceApplication);

  // The advertising packages may always ask for and show a full-screen ad.
  bool shouldRequestInterstitial() const { return true; }
  bool shouldShowInterstitial() const { return true; }

  RootViewController* viewController() { return m_viewController.get(); }
  GLSurface* window() { return m_window.get(); }
  // How many full-screen ads were asked for since launch.
  int interstitialRequests() const { return m_interstitialRequests; }

 private:
  void requestInterstitialAd();
  void startAnalytics();

  RunLoop& m_loop;
  std::unique_ptr<GLSurface> m_window;
  std::unique_ptr<RootViewController> m_viewController;
  bool m_isFirstRunApp = true;
  int m_interstitialRequests = 0;
};
