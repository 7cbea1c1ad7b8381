#pragma once

#include <memory>
#include <string>

#include "engine/MusicStream.h"

// The background music: one track from the resource folder, looping until it is stopped.
class AudioUtility {
 public:
  // Starts the track `name`.`type` from its beginning. A track that cannot be played leaves
  // the game silent, yet counts as played until stopMusic; it is not tried again.
  void playMusic(const std::string& name, const std::string& type);
  // Stops and forgets the track when one was started; otherwise does nothing.
  void stopMusic();

  bool musicPlayed() const { return m_musicPlayed; }
  // The stream of the running track; null when stopped or silent.
  MusicStream* gamePlayer() const { return m_gamePlayer.get(); }

 private:
  std::unique_ptr<MusicStream> m_gamePlayer;
  bool m_musicPlayed = false;
  std::string m_unplayable;  // the track that could not be played
};
