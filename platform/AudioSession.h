#pragma once

// The desktop's stand-in for the phone's audio session. A desktop mixer never silences other
// programs, so the session only remembers the category the game asked for.
enum class AudioSessionCategory {
  kSoloAmbient,  // the platform's default: the game's sound silences other audio
  kAmbient,      // the game's sound mixes with other audio and obeys the silent switch
};

void SetAudioSessionCategory(AudioSessionCategory category);
AudioSessionCategory CurrentAudioSessionCategory();
