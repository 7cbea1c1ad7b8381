#pragma once

#include <string>

// Whether the person's own music is playing: the desktop asks the media players on the
// session D-Bus (each one's org.mpris.MediaPlayer2 name) for their playback status. Asked
// once at launch, on the main thread; the answer takes at most kMediaPlayersBudgetMs.

constexpr int kMediaPlayersBudgetMs = 200;

// True when some media player on the bus at `busAddress` (a D-Bus address such as
// "unix:path=/run/user/1000/bus") reports "Playing". An empty address, a bus that cannot be
// reached, and players that do not answer in time count as no music; the latter two say so
// in one console line.
bool AnyMediaPlayerPlaying(const std::string& busAddress);

// The session bus's address: $DBUS_SESSION_BUS_ADDRESS when it is set (set but empty: no bus),
// else $XDG_RUNTIME_DIR/bus when that socket exists, else empty.
std::string SessionBusAddress();

// Puts the session bus's answer into the current device profile, where the launch reads it.
void AskWhetherTheirMusicPlays();
