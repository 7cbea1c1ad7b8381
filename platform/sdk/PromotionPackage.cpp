#include "platform/sdk/PromotionPackage.h"

#include "platform/ServiceSettings.h"

template <>
PromotionPackage& OfflinePackage<PromotionPackage>() {
  // Never destroyed: objects that outlive the statics may still call it at exit.
  static OfflinePromotion* const offline = new OfflinePromotion();
  return *offline;
}

void OfflinePromotion::sendOpenRequest(const std::string&, const std::string&) {
  ServiceOff("promotion", "the desktop sends no open requests");
}
