#pragma once

#include <string>

// The four ad unit identifiers the mediation service issued for this application, read from
// the [ads] section of the services settings: phoneBanner, tabletBanner, phoneInterstitial,
// tabletInterstitial. Each is 32 lower-case hexadecimal digits; another value is ignored with
// one line that names the key, never the value. Absent units stay empty.
struct AdUnits {
  std::string phoneBanner;
  std::string tabletBanner;
  std::string phoneInterstitial;
  std::string tabletInterstitial;

  static AdUnits FromSettings();
};
