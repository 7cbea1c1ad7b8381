#pragma once

#include <string>

#include "platform/sdk/PackageInUse.h"

// The promotion network's package: its open request tells the network that the application
// was opened. Reached through InUse<PromotionPackage>(). Main thread only.
class PromotionPackage {
 public:
  virtual ~PromotionPackage() = default;
  // Sends one open request for the network's `token` and `secret`; the answer is not told.
  virtual void sendOpenRequest(const std::string& token, const std::string& secret) = 0;
};

// The desktop stand-in: sends nothing ("promotion: off (...)" once).
class OfflinePromotion : public PromotionPackage {
 public:
  void sendOpenRequest(const std::string& token, const std::string& secret) override;
};
