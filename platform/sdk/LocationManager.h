#pragma once

#include <optional>

#include "platform/sdk/AdTypes.h"

class LocationManager;

// What the location service tells a manager's owner.
class LocationManagerDelegate {
 public:
  virtual ~LocationManagerDelegate() = default;
  // `previous` is the location reported before, if any.
  virtual void locationManagerDidUpdate(LocationManager& manager, const GeoLocation& location,
                                        const std::optional<GeoLocation>& previous) = 0;
};

// The best accuracy the service offers, as a desired accuracy in metres.
inline constexpr double kLocationAccuracyBest = -1.0;

// Asks the location service in use for the device's position. Main thread only.
class LocationManager {
 public:
  LocationManager() = default;
  // Stops the updates, so that no report reaches a manager that is gone.
  ~LocationManager();
  LocationManager(const LocationManager&) = delete;
  LocationManager& operator=(const LocationManager&) = delete;

  // Whether the person allows the location service at all.
  static bool locationServicesEnabled();

  LocationManagerDelegate* delegate() const { return m_delegate; }
  void setDelegate(LocationManagerDelegate* delegate) { m_delegate = delegate; }
  double distanceFilter() const { return m_distanceFilter; }
  void setDistanceFilter(double metres) { m_distanceFilter = metres; }
  double desiredAccuracy() const { return m_desiredAccuracy; }
  void setDesiredAccuracy(double metres) { m_desiredAccuracy = metres; }

  void startUpdatingLocation();
  void stopUpdatingLocation();
  bool updating() const { return m_updating; }

  // The service's report of a new position.
  void deliverLocation(const GeoLocation& location);

 private:
  LocationManagerDelegate* m_delegate = nullptr;
  double m_distanceFilter = 0;
  double m_desiredAccuracy = 0;
  bool m_updating = false;
  std::optional<GeoLocation> m_previous;
};
