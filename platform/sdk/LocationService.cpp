#include "platform/sdk/LocationService.h"

#include "platform/ServiceSettings.h"

template <>
LocationService& OfflinePackage<LocationService>() {
  // Never destroyed: objects that outlive the statics may still call it at exit.
  static OfflineLocationService* const offline = new OfflineLocationService();
  return *offline;
}

bool OfflineLocationService::enabled() {
  ServiceOff("location", "the desktop has no location service");
  return false;
}

void OfflineLocationService::startUpdating(LocationManager&) {}

void OfflineLocationService::stopUpdating(LocationManager&) {}
