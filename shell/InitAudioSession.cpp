#include "shell/InitAudioSession.h"

#include "platform/AudioSession.h"
#include "platform/DeviceProfile.h"

bool InitAudioSession() {
  // The desktop's session cannot fail to start.
  SetAudioSessionCategory(AudioSessionCategory::kAmbient);
  return CurrentDevice().otherMusicPlaying;
}
