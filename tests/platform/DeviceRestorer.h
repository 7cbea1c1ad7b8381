#pragma once

#include "platform/DeviceFacts.h"
#include "platform/DeviceProfile.h"

// Puts the device, and the facts published from it, back as they were.
class DeviceRestorer {
 public:
  ~DeviceRestorer() {
    SetCurrentDevice(m_device);
    g_isIPad = m_isIPad;
    g_isOtherMusicPlaying = m_isOtherMusicPlaying;
    g_systemVersion = m_systemVersion;
  }

 private:
  DeviceProfile m_device = CurrentDevice();
  bool m_isIPad = g_isIPad;
  bool m_isOtherMusicPlaying = g_isOtherMusicPlaying;
  float m_systemVersion = g_systemVersion;
};
