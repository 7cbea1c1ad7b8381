#include "platform/sdk/LocationManager.h"

#include "platform/ServiceSettings.h"

template <>
LocationService& OfflinePackage<LocationService>() {
  // Never destroyed: objects that outlive the statics may still call it at exit.
  static OfflineLocationService* const offline = new OfflineLocationService();
  return *offline;
}

LocationManager::~LocationManager() {
  stopUpdatingLocation();
}

bool LocationManager::locationServicesEnabled() {
  return InUse<LocationService>().enabled();
}

void LocationManager::startUpdatingLocation() {
  if (!m_updating) {
    m_updating = true;
    InUse<LocationService>().startUpdating(*this);
  }
}

void LocationManager::stopUpdatingLocation() {
  if (m_updating) {
    m_updating = false;
    InUse<LocationService>().stopUpdating(*this);
  }
}

void LocationManager::deliverLocation(const GeoLocation& location) {
  const std::optional<GeoLocation> previous = m_previous;
  m_previous = location;
  if (m_delegate != nullptr) {
    m_delegate->locationManagerDidUpdate(*this, location, previous);
  }
}

bool OfflineLocationService::enabled() {
  ServiceOff("location", "the desktop has no location service");
  return false;
}

void OfflineLocationService::startUpdating(LocationManager&) {}

void OfflineLocationService::stopUpdating(LocationManager&) {}
