/*
 * Defines the device facts as globals and fills them from a profile. MajorMinorVersion cuts the
 * text at a second dot and parses what remains with strtof.
 */
#include "platform/DeviceFacts.h"

#include <cstdlib>
#include <string>

bool g_isIPad = false;
bool g_isOtherMusicPlaying = false;
float g_systemVersion = 0.0f;
int g_framebufferWidth = 0;
int g_framebufferHeight = 0;

void PublishDeviceFacts(const DeviceProfile& profile) {
  g_isIPad = profile.isTablet;
  g_isOtherMusicPlaying = profile.otherMusicPlaying;
  g_systemVersion = MajorMinorVersion(profile.systemVersion);
}

float MajorMinorVersion(const char* versionText) {
  const std::string text = versionText;
  const std::size_t firstDot = text.find('.');
  // Without a first dot, the whole text is parsed.
  const std::size_t secondDot =
      firstDot == std::string::npos ? std::string::npos : text.find('.', firstDot + 1);
  return std::strtof(text.substr(0, secondDot).c_str(), nullptr);
}
