#include "engine/AudioUtility.h"

#include "engine/Paths.h"

namespace {
constexpr float kMusicVolume = 1.0f;
}

void AudioUtility::playMusic(const std::string& name, const std::string& type) {
  m_gamePlayer = MusicStream::Start(ResourcePath() + name + "." + type, kMusicVolume);
  m_musicPlayed = true;
}

void AudioUtility::stopMusic() {
  if (!m_musicPlayed) {
    return;
  }
  m_gamePlayer.reset();
  m_musicPlayed = false;
}
