#pragma once

#include <string>
#include <vector>

#include "platform/sdk/PromotionPackage.h"

// A test double of the promotion network: records each open request as "open TOKEN SECRET".
class ScriptedPromotion : public PromotionPackage {
 public:
  std::vector<std::string> calls;
  void sendOpenRequest(const std::string& token, const std::string& secret) override;
};
