#pragma once

#include "platform/DeviceProfile.h"
#include "platform/ui/View.h"

// The main screen's bounds in points, portrait, from the device profile in use.
inline UiRect MainScreenBounds() {
  const DeviceProfile& device = CurrentDevice();
  return UiRect{0.0f, 0.0f, static_cast<float>(device.widthPoints),
                static_cast<float>(device.heightPoints)};
}
