#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/CTimer.h"
#include "platform/DisplayLink.h"
#include "platform/GLSurface.h"
#include "platform/RunLoop.h"
#include "platform/ShellBridge.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"
#include "shell/EAGLView.h"
#include "shell/FacebookListener.h"

class ControlFacebook;
class NWebView;
class Tolvane;

// Owns the game's view and drives the game: at start-up it takes the GL context, binds the
// view's framebuffer and starts the game side; then it runs the frame loop (a display link,
// or a timer on systems before 3.1) that draws one game frame per tick, with the music
// following the loop. It is the game's shell bridge from `initialize` until it goes; before
// and after, the default bridge answers. Made and owned by the AppController; main thread.
class RootViewController final : public ShellBridge,
                                 public ViewController,
                                 public FacebookListener {
 public:
  // `window` is the surface whose context the game draws with (not owned; null when none
  // could be made); `loop` runs the frame loop.
  explicit RootViewController(GLSurface* window, RunLoop& loop = MainRunLoop());
  ~RootViewController() override;
  RootViewController(const RootViewController&) = delete;
  RootViewController& operator=(const RootViewController&) = delete;

  // Once, right after construction: takes the context, binds the framebuffer and starts the
  // game (InitGameEntry). Without a context the game is not started, and says so once.
  void initialize();

  // The frame loop; the game's time (every CTimer) stands still while it is stopped.
  void startAnimation();
  void stopAnimation();
  // Values below 1 are ignored; a running loop restarts at the new interval.
  void setAnimationFrameInterval(int frameInterval);
  int animationFrameInterval() const { return m_animationFrameInterval; }
  bool isAnimating() const { return m_animating; }
  // One frame: bind, the game's DrawFrame with the spinner and the news button over it, and a
  // present when the frame differs from the last one shown.
  void drawFrame();
  // Paused, the window's picture was spoilt (another window uncovered it): shows the last
  // frame again as it was, without running the game. Nothing when it cannot be drawn again.
  void repaintLastFrame();
  // Frames run (the game updated), and of those the ones presented.
  long framesDrawn() const { return m_framesDrawn; }
  long framesPresented() const { return m_framesPresented; }

  EAGLView& view() { return m_view; }

  // The view was let go of: the controller lets go of its context, which stops being current
  // if it is; the view keeps its own and draws on with it.
  void ViewDidUnload() override;
  // Left alone, the base's handling too: the game's caches keep budgets of their own, and the
  // view is never let go of.
  void DidReceiveMemoryWarning() override {}
  // The controller's context: the surface's from `initialize` until ViewDidUnload; null
  // before, after, and when there is none.
  GLSurface* context() const { return m_context; }

  // The game shows in portrait and upside down only.
  bool shouldAutorotateToInterfaceOrientation(int orientation) override;
  int supportedInterfaceOrientations() const override;
  bool shouldAutorotate() const override { return true; }
  int preferredInterfaceOrientationForPresentation() override { return interfaceOrientation(); }
  bool statusBarHidden() const { return m_statusBarHidden; }
  // The spinner is shown: drawn centred over the game at every frame.
  bool spinnerAnimating() const { return m_spinner.IsAnimating(); }
  const ActivityIndicator& spinner() const { return m_spinner; }
  // Puts the spinner on the view, above everything on it.
  void loadSpinner();

  // The shell bridge.
  void goWeb(const std::string& url) override;
  bool isiPod() override;
  int interfaceOrientation() override;
  void animationSpinner(bool animate) override;
  void createBanner(int position) override;
  void hideBanner(bool destroy) override;
  void showNewsButton() override;
  void hideNewsButton() override;
  void inviteFriends() override;
  bool isFBInvite() override;
  void startMusic() override;
  void stopMusic() override;
  // From services.ini: links.facebook, links.twitter, links.apps.
  std::string pageAddress(int page) override;

  // What the services send.
  // Takes the board screen's invitation button away and keeps the answer (false: the offer
  // is over) in the user defaults.
  void setPostFB(bool offered);
  void synchronizeCallBackFBInvite(bool offered) override;
  void setPauseGamePlay(bool pause);
  // Puts the news button above everything on the view.
  void bringSomeViewToFront();
  void loginFacebook();
  void logoutFacebook();
  // An alert with one button, "OK", replacing the one shown before.
  void showAlertWithTitle(const std::string& title, const std::string& message) override;
  AlertView* alert() const { return m_alert.get(); }
  void synchronizeFBLogin(bool signedIn) override;
  void deblockButtonGuessFB() override;
  void DonePostMessage() override;

  // The view controller of the news pages' navigation: the game's orientation.
  int InterfaceOrientation() const override { return kOrientationPortrait; }

  // The services, from `initialize` on (null before).
  Tolvane* mTolvaneButton() { return m_tolvaneButton.get(); }
  ControlFacebook* faceBook() { return m_pFaceBook.get(); }
  // The in-application browser last opened, or null.
  NWebView* webView() { return m_webView.get(); }

 private:
  // The game draws only with a context; says once why nothing is drawn.
  bool HaveContext();
  // Forgets the controller's context, leaving it current nowhere.
  void LetGoOfContext();
  // On the desktop the news button is drawn over the game: a press that lands on it is the
  // button's, not the game's.
  void TakeNewsButtonPresses();
  static bool GameAwaitsAnswer();
  // The desktop shows no page over the game: once the news page has gone to the browser (or
  // failed to load), the game comes back.
  void ReturnFromNewsPage();

  RunLoop& m_loop;
  GLSurface* const m_window;
  GLSurface* m_context = nullptr;
  EAGLView m_view;
  bool m_isiPod = false;
  bool m_animating = false;
  int m_animationFrameInterval = 1;
  std::unique_ptr<DisplayLink> m_displayLink;
  std::unique_ptr<RepeatingTimer> m_animationTimer;
  std::optional<TimerPause> m_timePaused;  // while the frame loop is stopped
  bool m_gameStarted = false;
  bool m_toldNoContext = false;
  bool m_statusBarHidden = false;
  ActivityIndicator m_spinner;
  CTimer m_spinnerTimer;  // since the spinner started, for its turning
  long m_framesDrawn = 0;
  long m_framesPresented = 0;
  std::unique_ptr<AlertView> m_alert;
  ShellBridge* m_previousBridge = nullptr;
  bool m_registered = false;
  int m_httpPumpTask = 0;
  std::unique_ptr<Tolvane> m_tolvaneButton;
  std::unique_ptr<ControlFacebook> m_pFaceBook;
  std::unique_ptr<NWebView> m_webView;
};

// The one root view controller, from its `initialize` until it goes; null otherwise.
extern RootViewController* g_pRootViewController;

// Whether a system version text compares below another in numeric order, part by part
// ("3.0" below "3.1", "3" below "3.1", "10.0" not below "3.1").
bool SystemVersionBelow(const std::string& version, const std::string& than);
