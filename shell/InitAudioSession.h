#pragma once

// Sets the audio session to the ambient category (the game's sound mixes with the user's own
// music) and answers whether the user's own music is playing now.
bool InitAudioSession();
