#include "engine/AudioUtility.h"

#include "engine/Paths.h"

namespace {
constexpr float kMusicVolume = 1.0f;
}

void AudioUtility::playMusic(const std::string& name, const std::string& type) {
  const std::string path = ResourcePath() + name + "." + type;
  // Neither the sound device nor the resource folder changes while the game runs: a track
  // that could not be played is not tried, and reported, again each time the game comes back.
  if (path != m_unplayable) {
    m_gamePlayer = MusicStream::Start(path, kMusicVolume);
    if (!m_gamePlayer) {
      m_unplayable = path;
    }
  }
  m_musicPlayed = true;
}

void AudioUtility::stopMusic() {
  if (!m_musicPlayed) {
    return;
  }
  m_gamePlayer.reset();
  m_musicPlayed = false;
}
