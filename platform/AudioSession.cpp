/*
 * Keeps the requested audio session category in a file-local variable, which is solo ambient until
 * it is set.
 */
#include "platform/AudioSession.h"

namespace {
AudioSessionCategory g_category = AudioSessionCategory::kSoloAmbient;
}

void SetAudioSessionCategory(AudioSessionCategory category) {
  g_category = category;
}

AudioSessionCategory CurrentAudioSessionCategory() {
  return g_category;
}
