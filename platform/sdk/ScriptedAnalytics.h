#pragma once

#include <string>
#include <vector>

#include "platform/sdk/AnalyticsPackage.h"

// A test double of the analytics package: records each call as one line ("start KEY",
// "logging errors off, debug off").
class ScriptedAnalytics : public AnalyticsPackage {
 public:
  std::vector<std::string> calls;
  void startSession(const std::string& key) override;
  void setLogging(bool errors, bool debug) override;
};
