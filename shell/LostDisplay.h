#pragma once

// What the game does when its X server goes away (a logout, a crashed session): it says so in
// one line and ends at once with status 1, without running the static destructors, which would
// tear down what the engine's thread may still be searching with. Nothing is lost: every file
// of the player's is saved whole as it changes, on the main thread, which is the one that finds
// the connection gone. Set on the main thread, once SDL's video runs; Xlib calls it there.
void EndAtOnceWhenTheDisplayGoes();
