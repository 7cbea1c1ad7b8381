/*
 * Turns starts and stops into single calls on the location service in use, with the updating flag
 * absorbing repeats, and passes each reported position to the delegate together with the one
 * before it.
 */
#include "platform/sdk/LocationManager.h"

#include "platform/sdk/LocationService.h"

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
  // Empty on the first report.
  const std::optional<GeoLocation> previous = m_previous;
  m_previous = location;
  if (m_delegate != nullptr) {
    m_delegate->locationManagerDidUpdate(*this, location, previous);
  }
}
