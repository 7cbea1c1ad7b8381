#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/AdBannerView.h"
#include "platform/sdk/AdInterstitialController.h"
#include "platform/sdk/LocationManager.h"

// The one object through which the application shows advertisements: a banner at one of
// seven places (BannerPlace) and a full-screen interstitial, both fetched by the ad-mediation
// package in use, with the device's location passed on when location support is on. The
// main menu, the news pages and the in-application browser show and hide the banner through
// it; the application delegate requests the interstitial, which is shown as soon as it has
// loaded. The shared instance lives for the whole run. Main thread only.
class AdsAllInOne : public AdBannerViewDelegate,
                    public AdInterstitialDelegate,
                    public LocationManagerDelegate {
 public:
  // The banner's position codes.
  enum BannerPlace {
    kTopLeft = 0,
    kTopCenter = 1,
    kTopRight = 2,
    kCenter = 3,
    kBottomLeft = 4,
    kBottomCenter = 5,
    kBottomRight = 6,
  };
  // The sizes createBanner(sizeType, ...) offers.
  enum BannerSizeType { kSize320x50 = 0, kSize300x250 = 1, kSize728x90 = 2, kSize160x600 = 3 };

  // The shared instance, created on the first call with the shell as its presenting
  // controller.
  static AdsAllInOne& sharedManager();

  // `presenting` holds the banner and presents the interstitial; null means the shell.
  explicit AdsAllInOne(AdPresentingController* presenting = nullptr);
  ~AdsAllInOne() override;
  AdsAllInOne(const AdsAllInOne&) = delete;
  AdsAllInOne& operator=(const AdsAllInOne&) = delete;

  // Replaces the presenting controller; null means the shell.
  void initializeView(AdPresentingController* presenting);

  // Replaces any banner with a new one for the device's banner unit (728 x 90 on a screen
  // 768 points wide, else 320 x 50) at `position`; it is placed once it has loaded.
  void createBanner(int position);
  // The same with the caller's unit and a BannerSizeType; another type creates nothing.
  void createBanner(int sizeType, int position, const std::string& unitId);
  // Hides the banner and stops its refresh; with `destroy` it is also removed.
  void hideBanner(bool destroy);
  // Shows a hidden banner again and resumes its refresh.
  void showBanner();
  void destroyBanner();
  // Asks the banner, if any, for a new advertisement, with `keywords` when given.
  void refreshAd(const std::optional<std::string>& keywords);

  // Asks for the device's interstitial unit; it is shown as soon as it has loaded.
  void requestInterstitialAd();
  // Shows the loaded interstitial, or only says that it has not loaded yet.
  void showInterstitialAd();

  void enableLocationSupport(bool enable);
  // Tells the package's conversion tracker that the application opened.
  void reportApplicationOpen(const std::string& applicationId);

  // Places the banner by bannerPosition(), keeping its size.
  void adjustAdViewFrameToShowAdView();

  AdBannerView* adView() const { return m_adView.get(); }
  LocationManager* locationManager() const { return m_locationManager.get(); }
  const std::optional<GeoLocation>& lastKnownLocation() const { return m_lastKnownLocation; }
  bool locationEnabled() const { return m_locationEnabled; }
  int bannerPosition() const { return m_bannerPosition; }

  // AdBannerViewDelegate
  AdPresentingController* presentingController() override;
  void bannerDidLoad(AdBannerView& banner) override;
  void bannerDidFail(AdBannerView& banner) override;
  void bannerWillPresentModal(AdBannerView& banner) override;
  void bannerDidDismissModal(AdBannerView& banner) override;
  void bannerShouldClose(AdBannerView& banner) override;

  // AdInterstitialDelegate
  void interstitialDidLoad(AdInterstitialController& interstitial) override;
  void interstitialDidFail(AdInterstitialController& interstitial) override;
  void interstitialDidExpire(AdInterstitialController& interstitial) override;
  void interstitialWillAppear(AdInterstitialController& interstitial) override;
  void interstitialWillDisappear(AdInterstitialController& interstitial) override;
  void interstitialDidDisappear(AdInterstitialController& interstitial) override;

  // LocationManagerDelegate
  void locationManagerDidUpdate(LocationManager& manager, const GeoLocation& location,
                                const std::optional<GeoLocation>& previous) override;

 private:
  void StartBanner(const std::string& unitId, AdSize size, bool lockToPortrait, int position);
  AdInterstitialController& DeviceInterstitial() const;

  bool m_locationEnabled = false;
  std::unique_ptr<AdBannerView> m_adView;
  std::unique_ptr<LocationManager> m_locationManager;
  std::optional<GeoLocation> m_lastKnownLocation;
  int m_bannerPosition = 0;
  // hideBanner(false) holds the banner hidden until showBanner, whatever ad arrives meanwhile.
  bool m_bannerKeptHidden = false;
  AdPresentingController* m_presenting;
};
