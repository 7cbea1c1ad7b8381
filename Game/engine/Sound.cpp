/*
 * Routes numbered effects to the sound library. PlaySound first defers to any installed
 * replacement. Otherwise it maps the number to a file name and hands it to PlaySoundNamed, which
 * fetches the shared sound, sets its pitch and plays it.
 */
#include "engine/Sound.h"

#include <iterator>
#include <utility>

#include "engine/SoundLibrary.h"

bool g_soundFX = true;
bool g_music = true;

namespace {

PlaySoundReplacement g_playSoundReplacement;

// The file names of the effects, by number.
constexpr const char* kEffectNames[] = {"click", "knock", "win",   "loose",
                                        "draw",  "error", "check", "select"};
constexpr int kEffectCount = static_cast<int>(std::size(kEffectNames));

}  // namespace

void PlaySound(int effect) {
  if (g_playSoundReplacement) {
    g_playSoundReplacement(effect);
    return;
  }
  // Effects are numbered from 1, so effect 3 reads kEffectNames[2], "win"; 0, 9 and negative
  // numbers play nothing.
  if (g_music && g_soundFX && effect >= 1 && effect <= kEffectCount) {
    PlaySoundNamed(kEffectNames[effect - 1], false, 1.0f);
  }
}

void PlaySoundNamed(const std::string& name, bool loop, float pitch) {
  Sound::SoundInstance_IOS* sound = g_soundLibrary.GetSound(name);
  if (sound) {
    sound->SetPitch(pitch);
    sound->Play(loop);
  }
}

PlaySoundReplacement ReplacePlaySound(PlaySoundReplacement replacement) {
  return std::exchange(g_playSoundReplacement, std::move(replacement));
}
