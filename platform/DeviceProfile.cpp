/*
 * Holds the built-in device profiles in a constant array, and the current profile as a copy that
 * starts as the first entry.
 */
#include "platform/DeviceProfile.h"

#include <array>

namespace {

constexpr std::array kProfiles{
    DeviceProfile{"ipad", "iPad", true, 768, 1024, 1, "7.0.4", false},
    DeviceProfile{"iphone", "iPhone", false, 320, 480, 2, "7.0.4", false},
    DeviceProfile{"iphone5", "iPhone", false, 320, 568, 2, "7.0.4", false},
    DeviceProfile{"ipod", "iPod touch", false, 320, 480, 2, "7.0.4", false},
};

DeviceProfile g_currentDevice = kProfiles.front();

}  // namespace

std::span<const DeviceProfile> DeviceProfiles() {
  return kProfiles;
}

const DeviceProfile* FindDeviceProfile(std::string_view name) {
  for (const DeviceProfile& profile : kProfiles) {
    // Names are compared exactly, so "iPad" finds nothing.
    if (name == profile.name) {
      return &profile;
    }
  }
  return nullptr;
}

const DeviceProfile& CurrentDevice() {
  return g_currentDevice;
}

void SetCurrentDevice(const DeviceProfile& profile) {
  // The record is copied, but its text members still point to the caller's strings.
  g_currentDevice = profile;
}
