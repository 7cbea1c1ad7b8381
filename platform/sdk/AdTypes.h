#pragma once

#include <map>
#include <string>

// Small value types shared by the ad-mediation package, the ad networks and the advertising
// code of the shell.

// A size in points.
struct AdSize {
  float width = 0;
  float height = 0;
};

// A rectangle in points, origin at the top left of the presenting view.
struct AdFrame {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// The flexible-margin flags of an autoresizing mask, valued as the platform values them.
enum AutoresizingMargin {
  kFlexibleLeftMargin = 1,
  kFlexibleRightMargin = 4,
  kFlexibleTopMargin = 8,
  kFlexibleBottomMargin = 32,
};

// A failure reported by an ad network.
struct AdError {
  int code = 0;
  std::string reason;
};

// The custom-event information the mediation service hands an ad network's event with each
// request ("appId", "pid", "secretKey"...).
using CustomEventInfo = std::map<std::string, std::string>;

// A geographic position, as the location service reports it.
struct GeoLocation {
  double latitude = 0;
  double longitude = 0;
};

// The view controller that holds the banner and presents full-screen advertisements.
class AdPresentingController {
 public:
  virtual ~AdPresentingController() = default;
  // The controller's interface orientation (1 and 2 portrait, 3 and 4 landscape).
  virtual int interfaceOrientation() = 0;
};
