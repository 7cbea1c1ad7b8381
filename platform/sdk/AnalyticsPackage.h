#pragma once

#include <string>

#include "platform/sdk/PackageInUse.h"

// The analytics package: a usage session started once at launch. Reached through
// InUse<AnalyticsPackage>(). Main thread only.
class AnalyticsPackage {
 public:
  virtual ~AnalyticsPackage() = default;
  // Starts the session for the program's analytics key (empty: none configured).
  virtual void startSession(const std::string& key) = 0;
  // Whether the package logs its errors and its debugging.
  virtual void setLogging(bool errors, bool debug) = 0;
};

// The desktop stand-in: sends nothing ("analytics: off (...)" once) and logs nothing.
class OfflineAnalytics : public AnalyticsPackage {
 public:
  void startSession(const std::string& key) override;
  void setLogging(bool errors, bool debug) override;
};
