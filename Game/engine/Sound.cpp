#include "engine/Sound.h"

#include <utility>

bool g_soundFX = true;
bool g_music = true;

namespace {
PlaySoundReplacement g_playSoundReplacement;
}

void PlaySound(int effect) {
  if (g_playSoundReplacement) {
    g_playSoundReplacement(effect);
  }
}

PlaySoundReplacement ReplacePlaySound(PlaySoundReplacement replacement) {
  return std::exchange(g_playSoundReplacement, std::move(replacement));
}
