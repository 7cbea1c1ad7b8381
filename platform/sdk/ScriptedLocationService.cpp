#include "platform/sdk/ScriptedLocationService.h"

#include <algorithm>

bool ScriptedLocationService::enabled() {
  calls.emplace_back("enabled");
  return enabledAnswer;
}

void ScriptedLocationService::startUpdating(LocationManager& manager) {
  calls.emplace_back("startUpdating");
  m_updating.push_back(&manager);
}

void ScriptedLocationService::stopUpdating(LocationManager& manager) {
  calls.emplace_back("stopUpdating");
  m_updating.erase(std::remove(m_updating.begin(), m_updating.end(), &manager), m_updating.end());
}

int ScriptedLocationService::report(const GeoLocation& location) {
  // A delegate may stop or destroy a manager while hearing the report: go over a copy and
  // skip those that left.
  const std::vector<LocationManager*> listeners = m_updating;
  int heard = 0;
  for (LocationManager* const manager : listeners) {
    if (std::find(m_updating.begin(), m_updating.end(), manager) != m_updating.end()) {
      manager->deliverLocation(location);
      ++heard;
    }
  }
  return heard;
}
