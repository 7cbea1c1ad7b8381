/*
 * Holds one process-wide music player and a started flag, so the track begins at most once until
 * StopMusic clears it; StartMusic does nothing before CreateMusicPlayer has run.
 */
#include "engine/Music.h"

#include "engine/Sound.h"
#include "platform/DeviceFacts.h"

std::unique_ptr<AudioUtility> g_musicPlayer;
bool g_musicStarted = false;

void CreateMusicPlayer() {
  if (!g_musicPlayer) {
    g_musicPlayer = std::make_unique<AudioUtility>();
  }
}

void StartMusic() {
  if (!g_musicPlayer || g_musicStarted) {
    return;
  }
  g_musicPlayer->playMusic("fon_game", "mp3");
  g_musicStarted = true;
}

void StopMusic() {
  if (g_musicPlayer) {
    g_musicPlayer->stopMusic();
  }
  g_musicStarted = false;
}

void StartMusicIfAllowed() {
  if (g_music && !g_isOtherMusicPlaying) {
    StartMusic();
  }
}
