#pragma once

#include <memory>

#include "engine/AudioUtility.h"

// The game's side of the background music, main thread only. The track is "fon_game.mp3" at
// the top of the resource folder.

extern std::unique_ptr<AudioUtility> g_musicPlayer;  // made by CreateMusicPlayer
extern bool g_musicStarted;                          // between StartMusic and StopMusic

// Makes the music player unless there is one.
void CreateMusicPlayer();
// Starts the track from its beginning unless it runs already. Without a player it does
// nothing and the music counts as not started.
void StartMusic();
// Stops the track; without a running track it only clears g_musicStarted.
void StopMusic();
// StartMusic when the "Music" setting is on and the user's own music was not playing at
// launch: the rule of the game's start-up and of every return to the foreground.
void StartMusicIfAllowed();
