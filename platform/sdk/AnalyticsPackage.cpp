#include "platform/sdk/AnalyticsPackage.h"

#include "platform/ServiceSettings.h"

template <>
AnalyticsPackage& OfflinePackage<AnalyticsPackage>() {
  // Never destroyed: objects that outlive the statics may still call it at exit.
  static OfflineAnalytics* const offline = new OfflineAnalytics();
  return *offline;
}

void OfflineAnalytics::startSession(const std::string& key) {
  ServiceOff("analytics",
             key.empty() ? "no analytics.key in services.ini" : "this desktop build sends nothing");
}

void OfflineAnalytics::setLogging(bool, bool) {}
