#pragma once

#include <string>

#include "platform/DeviceProfile.h"
#include "platform/ServiceSettings.h"
#include "platform/sdk/AdTypes.h"

// Four well-formed ad unit ids, one per slot, told apart by their first digit.
inline const std::string kPhoneBannerUnit = "1" + std::string(31, 'a');
inline const std::string kTabletBannerUnit = "2" + std::string(31, 'b');
inline const std::string kPhoneInterstitialUnit = "3" + std::string(31, 'c');
inline const std::string kTabletInterstitialUnit = "4" + std::string(31, 'd');

// The settings of a person who configured all four units.
inline std::map<std::string, std::string> AdUnitSettings() {
  return {{"ads.phoneBanner", kPhoneBannerUnit},
          {"ads.tabletBanner", kTabletBannerUnit},
          {"ads.phoneInterstitial", kPhoneInterstitialUnit},
          {"ads.tabletInterstitial", kTabletInterstitialUnit}};
}

// A presenting view controller whose orientation the test sets.
class FakePresenter : public AdPresentingController {
 public:
  int orientation = 1;
  int interfaceOrientation() override { return orientation; }
};

// Runs the test as the named device profile, then puts the one before back.
class ScopedDevice {
 public:
  explicit ScopedDevice(const char* name) : m_previous(CurrentDevice()) {
    SetCurrentDevice(*FindDeviceProfile(name));
  }
  ~ScopedDevice() { SetCurrentDevice(m_previous); }
  ScopedDevice(const ScopedDevice&) = delete;
  ScopedDevice& operator=(const ScopedDevice&) = delete;

 private:
  DeviceProfile m_previous;
};
