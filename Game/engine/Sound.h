#pragma once

#include <functional>
#include <string>
#include <utility>

// The two sound settings: an effect plays only when both are on; the music needs g_music.
extern bool g_soundFX;  // "SoundFX"
extern bool g_music;    // "Music"

// The game's eight effects, played by number.
enum SoundEffect {
  kSoundClick = 1,
  kSoundKnock = 2,
  kSoundWin = 3,
  kSoundLoose = 4,
  kSoundDraw = 5,
  kSoundError = 6,
  kSoundCheck = 7,
  kSoundSelect = 8,
};

// Plays an effect by number (1 to 8) when both sound settings are on; other numbers, and
// every effect while the sound library is closed, play nothing.
void PlaySound(int effect);

// Plays the sound of a name from the top of the resource folder, whatever the settings.
void PlaySoundNamed(const std::string& name, bool loop, float pitch);

// Replaces PlaySound with a function of the caller's (tests record the effects asked for);
// an empty function restores the real one. Returns the previous replacement.
using PlaySoundReplacement = std::function<void(int effect)>;
PlaySoundReplacement ReplacePlaySound(PlaySoundReplacement replacement);

// Silences every effect while it lives, then puts back whatever played them before.
class ScopedSilence {
 public:
  ScopedSilence() : m_previous(ReplacePlaySound([](int) {})) {}
  ~ScopedSilence() { ReplacePlaySound(std::move(m_previous)); }
  ScopedSilence(const ScopedSilence&) = delete;
  ScopedSilence& operator=(const ScopedSilence&) = delete;

 private:
  PlaySoundReplacement m_previous;
};
