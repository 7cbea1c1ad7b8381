#pragma once

#include <string>
#include <vector>

#include "platform/sdk/LocationManager.h"
#include "platform/sdk/LocationService.h"

// A test double of the location service: answers `enabled` as the test chose, records
// "startUpdating" and "stopUpdating", and reports a position to every updating manager when
// the test says so.
class ScriptedLocationService : public LocationService {
 public:
  bool enabledAnswer = true;
  std::vector<std::string> calls;

  bool enabled() override;
  void startUpdating(LocationManager& manager) override;
  void stopUpdating(LocationManager& manager) override;

  // Reports `location` to every manager that is updating; returns how many heard it.
  int report(const GeoLocation& location);

 private:
  std::vector<LocationManager*> m_updating;
};
