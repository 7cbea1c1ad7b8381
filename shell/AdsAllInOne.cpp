/*
 * Keeps at most one banner view and drives the device's interstitial through the mediation
 * package, acting as delegate for both and for the location manager. Every banner request goes
 * through StartBanner, which replaces any earlier banner. The banner is placed only when
 * bannerDidLoad arrives, using the stored position and the kept-hidden flag that hideBanner and
 * showBanner set. Unit ids are read from the settings on each request. Location updates are stored
 * and passed to each new banner or interstitial while location support is on.
 */
#include "shell/AdsAllInOne.h"

#include <cstdio>
#include <utility>

#include "platform/DeviceProfile.h"
#include "platform/ShellBridge.h"
#include "platform/sdk/AdMediationPackage.h"
#include "shell/AdNetworkEvents.h"
#include "shell/AdUnits.h"
#include "shell/ShellPresentingController.h"

namespace {

constexpr AdSize kPhoneBanner{320, 50};
constexpr AdSize kTabletBanner{728, 90};
constexpr AdSize kMediumRectangle{300, 250};
constexpr AdSize kSkyscraper{160, 600};

bool TabletScreen() {
  // Only a width of exactly 768 counts as a tablet; a screen 1024 wide uses the phone units.
  return CurrentDevice().widthPoints == 768;
}

bool Landscape(int orientation) {
  return orientation == kOrientationLandscapeRight || orientation == kOrientationLandscapeLeft;
}

}  // namespace

AdsAllInOne& AdsAllInOne::sharedManager() {
  // Never destroyed: the banner may be asked for until the very end of the run.
  static AdsAllInOne* const shared = new AdsAllInOne();
  return *shared;
}

AdsAllInOne::AdsAllInOne(AdPresentingController* presenting)
    : m_presenting(presenting != nullptr ? presenting : &ShellPresentingController()) {
  RegisterAdNetworkEvents();
}

AdsAllInOne::~AdsAllInOne() {
  destroyBanner();
  enableLocationSupport(false);
  // The package keeps its interstitials for the whole run: none may call a wrapper that is gone.
  const AdUnits units = AdUnits::FromSettings();
  for (const std::string& unit : {units.phoneInterstitial, units.tabletInterstitial}) {
    AdInterstitialController& interstitial = InUse<AdMediationPackage>().interstitialFor(unit);
    // Only a delegate that is this object is cleared, so a delegate set by another owner stays.
    if (interstitial.delegate() == this) {
      interstitial.setDelegate(nullptr);
    }
  }
}

void AdsAllInOne::initializeView(AdPresentingController* presenting) {
  // Only later banners and interstitials use the new controller; a banner already added stays in
  // the old one.
  m_presenting = presenting != nullptr ? presenting : &ShellPresentingController();
}

void AdsAllInOne::createBanner(int position) {
  const AdUnits units = AdUnits::FromSettings();
  if (TabletScreen()) {
    StartBanner(units.tabletBanner, kTabletBanner, true, position);
  } else {
    StartBanner(units.phoneBanner, kPhoneBanner, true, position);
  }
}

// Only the medium rectangle and the skyscraper are left free of the orientation lock; the two
// strip sizes lock native ads to portrait.
void AdsAllInOne::createBanner(int sizeType, int position, const std::string& unitId) {
  switch (sizeType) {
    case kSize320x50:
      StartBanner(unitId, kPhoneBanner, true, position);
      break;
    case kSize300x250:
      StartBanner(unitId, kMediumRectangle, false, position);
      break;
    case kSize728x90:
      StartBanner(unitId, kTabletBanner, true, position);
      break;
    case kSize160x600:
      StartBanner(unitId, kSkyscraper, false, position);
      break;
    default:
      break;
  }
}

void AdsAllInOne::StartBanner(const std::string& unitId, AdSize size, bool lockToPortrait,
                              int position) {
  if (m_adView) {
    // hideBanner(true) destroys the old banner and sets the kept-hidden flag, which the next step
    // clears again, so a new banner is shown once it loads.
    hideBanner(true);
  }
  m_bannerPosition = position;
  m_bannerKeptHidden = false;
  m_adView = std::make_unique<AdBannerView>(unitId, size);
  if (lockToPortrait) {
    m_adView->lockNativeAdsToOrientation(kOrientationPortrait);
  }
  // The location goes along only while support is on and an update has arrived.
  if (m_locationEnabled && m_lastKnownLocation) {
    m_adView->setLocation(*m_lastKnownLocation);
  }
  m_adView->setDelegate(this);
  m_adView->addToView(m_presenting);
  // The answer may come at once and may remove the banner: nothing follows the request.
  m_adView->loadAd();
}

void AdsAllInOne::hideBanner(bool destroy) {
  if (m_adView) {
    m_adView->setHidden(true);
    m_adView->stopAutomaticallyRefreshingContents();
    // Remembered so that bannerDidLoad keeps the banner hidden when an ad arrives after this call.
    m_bannerKeptHidden = true;
  }
  if (destroy) {
    destroyBanner();
  }
}

void AdsAllInOne::showBanner() {
  if (m_adView) {
    m_adView->setHidden(false);
    m_adView->startAutomaticallyRefreshingContents();
    m_bannerKeptHidden = false;
  }
}

void AdsAllInOne::destroyBanner() {
  if (m_adView) {
    m_adView->removeFromSuperview();
    m_adView->setDelegate(nullptr);
    m_adView.reset();
  }
}

void AdsAllInOne::refreshAd(const std::optional<std::string>& keywords) {
  if (!m_adView) {
    return;
  }
  // Without keywords setKeywords is not called, and the view's keywords are left alone.
  if (keywords) {
    m_adView->setKeywords(*keywords);
  }
  m_adView->loadAd();
}

AdInterstitialController& AdsAllInOne::DeviceInterstitial() const {
  const AdUnits units = AdUnits::FromSettings();
  // The settings are read on each call, so the unit follows the settings of the moment.
  return InUse<AdMediationPackage>().interstitialFor(TabletScreen() ? units.tabletInterstitial
                                                                    : units.phoneInterstitial);
}

void AdsAllInOne::requestInterstitialAd() {
  AdInterstitialController& interstitial = DeviceInterstitial();
  if (m_locationEnabled && m_lastKnownLocation) {
    interstitial.setLocation(*m_lastKnownLocation);
  }
  // As delegate, this object gets interstitialDidLoad, which calls showInterstitialAd, so the ad
  // appears as soon as it has loaded.
  interstitial.setDelegate(this);
  interstitial.loadAd();
}

void AdsAllInOne::showInterstitialAd() {
  AdInterstitialController& interstitial = DeviceInterstitial();
  if (interstitial.ready()) {
    interstitial.showFrom(*m_presenting);
  } else {
    std::printf("ads: interstitial ad is not yet loaded\n");
  }
}

void AdsAllInOne::enableLocationSupport(bool enable) {
  // Asking for the state already in force does nothing, so the manager is never made twice.
  if (enable == m_locationEnabled) {
    return;
  }
  m_locationEnabled = enable;
  if (enable) {
    m_locationManager = std::make_unique<LocationManager>();
    m_locationManager->setDelegate(this);
    m_locationManager->setDistanceFilter(100.0);
    m_locationManager->setDesiredAccuracy(kLocationAccuracyBest);
    if (LocationManager::locationServicesEnabled()) {
      m_locationManager->startUpdatingLocation();
    } else {
      // With location services off the request is undone: the flag goes back to false and the
      // manager is dropped, so a later enable tries again.
      m_locationEnabled = false;
      m_locationManager.reset();
    }
  } else if (m_locationManager) {
    // The last known location is kept, but it is not passed on while the flag is off.
    m_locationManager->stopUpdatingLocation();
    m_locationManager->setDelegate(nullptr);
    m_locationManager.reset();
  }
}

void AdsAllInOne::reportApplicationOpen(const std::string& applicationId) {
  InUse<AdMediationPackage>().reportApplicationOpen(applicationId);
}

void AdsAllInOne::adjustAdViewFrameToShowAdView() {
  if (!m_adView) {
    return;
  }
  float screenWidth = static_cast<float>(CurrentDevice().widthPoints);
  float screenHeight = static_cast<float>(CurrentDevice().heightPoints);
  // Landscape swaps the sides, so a 320 x 480 screen is laid out as 480 wide and 320 tall.
  if (Landscape(m_presenting->interfaceOrientation())) {
    std::swap(screenWidth, screenHeight);
  }
  AdFrame frame = m_adView->frame();
  const float centreX = screenWidth / 2 - frame.width / 2;
  const float right = screenWidth - frame.width;
  const float bottom = screenHeight - frame.height;
  struct Placement {
    float x, y;
    int mask;
  };
  constexpr int kLeft = kFlexibleLeftMargin, kRight = kFlexibleRightMargin;
  constexpr int kTop = kFlexibleTopMargin, kBottom = kFlexibleBottomMargin;
  // Indexed by BannerPlace. Each mask makes flexible the margins away from the edges the banner is
  // pinned to. Example: a 320 x 50 banner at kBottomCenter on a 320 x 480 screen gets x 0 and y
  // 430.
  const Placement placements[] = {
      {0, 0, kRight | kBottom},
      {centreX, 0, kLeft | kRight | kBottom},
      {right, 0, kLeft | kBottom},
      {centreX, screenHeight / 2 - frame.height / 2, kLeft | kRight | kTop | kBottom},
      {0, bottom, kRight | kTop},
      {centreX, bottom, kLeft | kRight | kTop},
      {right, bottom, kLeft | kTop},
  };
  // A position outside the seven places leaves the frame unchanged and never indexes past the
  // table.
  if (m_bannerPosition < kTopLeft || m_bannerPosition > kBottomRight) {
    return;
  }
  const Placement& placement = placements[m_bannerPosition];
  frame.x = placement.x;
  frame.y = placement.y;
  m_adView->setFrame(frame);
  m_adView->setAutoresizingMask(placement.mask);
}

AdPresentingController* AdsAllInOne::presentingController() {
  return m_presenting;
}

void AdsAllInOne::bannerDidLoad(AdBannerView& banner) {
  adjustAdViewFrameToShowAdView();
  // The banner is placed first, then shown, unless hideBanner(false) has asked to keep it hidden.
  banner.setHidden(m_bannerKeptHidden);
}

void AdsAllInOne::bannerDidFail(AdBannerView& banner) {
  // A failed load hides the banner but keeps it, so a later refreshAd can ask it again.
  banner.setHidden(true);
}

void AdsAllInOne::bannerWillPresentModal(AdBannerView&) {}

void AdsAllInOne::bannerDidDismissModal(AdBannerView&) {}

void AdsAllInOne::bannerShouldClose(AdBannerView&) {
  // Closing removes the banner completely; a new one needs createBanner.
  hideBanner(true);
}

void AdsAllInOne::interstitialDidLoad(AdInterstitialController&) {
  std::printf("ads: interstitial ad loaded; showing it\n");
  // Every interstitial that loads after a request made through this object is shown at once.
  showInterstitialAd();
}

void AdsAllInOne::interstitialDidFail(AdInterstitialController&) {}
void AdsAllInOne::interstitialDidExpire(AdInterstitialController&) {}
void AdsAllInOne::interstitialWillAppear(AdInterstitialController&) {}
void AdsAllInOne::interstitialWillDisappear(AdInterstitialController&) {}
void AdsAllInOne::interstitialDidDisappear(AdInterstitialController&) {}

void AdsAllInOne::locationManagerDidUpdate(LocationManager&, const GeoLocation& location,
                                           const std::optional<GeoLocation>&) {
  if (m_adView) {
    // The current banner gets the update at once; later banners and interstitials get the stored
    // copy while location support is on.
    m_adView->setLocation(location);
  }
  m_lastKnownLocation = location;
}
