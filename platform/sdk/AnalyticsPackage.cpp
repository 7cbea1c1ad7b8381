#include "platform/sdk/Analytics.h"

#include "platform/ServiceSettings.h"

void StartAnalyticsSession(const std::string& key) {
  ServiceOff("analytics",
             key.empty() ? "no analytics.key in services.ini" : "this desktop build sends nothing");
}

void SetAnalyticsLogging(bool, bool) {}
