#pragma once

#include "platform/DeviceProfile.h"

// The device facts the game and the presentation engine read. The shell writes them once at
// launch (PublishDeviceFacts), the GL surface whenever it creates a framebuffer.
extern bool g_isIPad;               // the tablet interface idiom
extern bool g_isOtherMusicPlaying;  // the user's music was playing at launch: ours stays off
extern float g_systemVersion;       // major and minor system version as one number (7.0)
extern int g_framebufferWidth;      // size of the drawing surface in pixels
extern int g_framebufferHeight;

// Sets g_isIPad, g_isOtherMusicPlaying and g_systemVersion from `profile`. The framebuffer
// size is left to whoever creates the framebuffer.
void PublishDeviceFacts(const DeviceProfile& profile);

// The major and minor part of a version text as one number: "7.0.4" gives 7.0, "6.1" gives
// 6.1, "8" gives 8; text that starts with no number gives 0.
float MajorMinorVersion(const char* versionText);
