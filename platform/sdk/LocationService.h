#pragma once

#include "platform/sdk/PackageInUse.h"

class LocationManager;

// The location service. Reached through InUse<LocationService>().
class LocationService {
 public:
  virtual ~LocationService() = default;
  virtual bool enabled() = 0;
  virtual void startUpdating(LocationManager& manager) = 0;
  virtual void stopUpdating(LocationManager& manager) = 0;
};

// The desktop stand-in: the desktop has no location service; says so once.
class OfflineLocationService : public LocationService {
 public:
  bool enabled() override;
  void startUpdating(LocationManager& manager) override;
  void stopUpdating(LocationManager& manager) override;
};
