#pragma once

#include <string>

// The interface orientations, numbered as the platform numbers them.
enum InterfaceOrientation {
  kOrientationPortrait = 1,
  kOrientationPortraitUpsideDown = 2,
  kOrientationLandscapeRight = 3,
  kOrientationLandscapeLeft = 4,
};

inline bool IsPortrait(int orientation) {
  return orientation == kOrientationPortrait || orientation == kOrientationPortraitUpsideDown;
}

// One of the four orientations, and no other number.
inline bool IsInterfaceOrientation(int orientation) {
  return orientation >= kOrientationPortrait && orientation <= kOrientationLandscapeLeft;
}

// Where the banner advertisement sits, as `createBanner` takes it.
enum BannerPosition { kBannerTopCenter = 1, kBannerBottomCenter = 5 };

// The maker's pages that the main menu's links panel opens.
enum MakerPage { kMakerFacebookPage = 1, kMakerTwitterPage = 2, kMakerAppsPage = 3 };

// Everything the game asks of the application shell, in one interface. The shell registers
// its implementation at start-up (SetShellBridge); until then a default answers as a shell
// with nothing attached would. Tests swap in recording doubles the same way.
class ShellBridge {
 public:
  virtual ~ShellBridge() = default;

  // Opens a web address in the in-application browser; the game learns nothing of the page.
  virtual void goWeb(const std::string& url) = 0;
  // Whether the device is an iPhone or an iPod touch (a small device).
  virtual bool isiPod() = 0;
  // The shell's current interface orientation (InterfaceOrientation).
  virtual int interfaceOrientation() = 0;
  // Starts (true) or stops (false) the activity spinner over the game view.
  virtual void animationSpinner(bool animate) = 0;
  // Creates the banner advertisement at a BannerPosition, replacing one that exists.
  virtual void createBanner(int position) = 0;
  // Hides the banner; with `destroy` it is also removed.
  virtual void hideBanner(bool destroy) = 0;
  // Shows or hides the news button.
  virtual void showNewsButton() = 0;
  virtual void hideNewsButton() = 0;
  // Runs the friend invitation of the social service, signing in first when needed.
  virtual void inviteFriends() = 0;
  // Whether the game still offers the friend invitation.
  virtual bool isFBInvite() = 0;
  // Starts or stops the shell's background music.
  virtual void startMusic() = 0;
  virtual void stopMusic() = 0;
  // The web address of a MakerPage, as the shell is configured; empty when none is set.
  virtual std::string pageAddress(int page) = 0;
  // Tells the player something they must know (a save that failed) in an alert with one
  // button, "OK". The caller goes on at once; in a window the alert comes up between two
  // frames, and the game waits for its answer.
  virtual void showAlertWithTitle(const std::string& title, const std::string& message) = 0;
};

// What a shell with nothing attached answers: a small device unless the current device
// profile is a tablet, portrait, no invitation offered, no page address; every other call does
// nothing (an alert has nowhere to show: its caller's console line stands alone).
class DefaultShellBridge : public ShellBridge {
 public:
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
  std::string pageAddress(int page) override;
  void showAlertWithTitle(const std::string& title, const std::string& message) override;
};

// The shell bridge in use.
ShellBridge& Shell();

// Puts `bridge` in use (it is not owned and must outlive its use); null restores the default.
// Returns the bridge that was in use before.
ShellBridge* SetShellBridge(ShellBridge* bridge);

// Puts a bridge in use for the lifetime of this object, then restores the one before.
class ScopedShellBridge {
 public:
  explicit ScopedShellBridge(ShellBridge& bridge) : m_previous(SetShellBridge(&bridge)) {}
  ~ScopedShellBridge() { SetShellBridge(m_previous); }
  ScopedShellBridge(const ScopedShellBridge&) = delete;
  ScopedShellBridge& operator=(const ScopedShellBridge&) = delete;

 private:
  ShellBridge* m_previous;
};

// Whether a device model name ("iPod touch", "iPhone", "iPad") names a small device: one of
// its words, in any case, is "ipod" or "iphone".
bool IsSmallDeviceModel(const std::string& modelName);
