#pragma once

#include <span>
#include <string_view>

// Everything the program may ask about the device it runs on, in one record, so that no two
// answers can disagree (a tablet model with a phone's screen, say).
struct DeviceProfile {
  const char* name;       // as given to --device: "ipad", "iphone", "iphone5", "ipod"
  const char* modelName;  // the device model as the platform names it: "iPad", "iPod touch"
  bool isTablet;          // the tablet interface idiom, as opposed to the phone's
  int widthPoints;        // screen size in points, portrait
  int heightPoints;
  int scale;                  // pixels per point
  const char* systemVersion;  // the system version text, such as "7.0.4"
  bool otherMusicPlaying;     // the user's own music was playing when the program started

  int PixelWidth() const { return widthPoints * scale; }
  int PixelHeight() const { return heightPoints * scale; }
};

// The built-in profiles; the first is the default.
std::span<const DeviceProfile> DeviceProfiles();

// The built-in profile of that name, or null.
const DeviceProfile* FindDeviceProfile(std::string_view name);

// The profile the program runs as: the default until SetCurrentDevice.
const DeviceProfile& CurrentDevice();

// Runs the program as `profile` from now on (tests may pass a profile of their own).
void SetCurrentDevice(const DeviceProfile& profile);
