#pragma once

// The game's start-up, called once by the shell (or the screenshot tool) when the GL context
// is current and the framebuffer bound, before the first frame: the drawing state, then
// InitGame. The saved settings and the music join here.
void InitGameEntry();

// What every screen shares: the fonts, the engine's parameter lists and the piece images join
// here; then the screen stack, with the main menu queued once it exists. Until then the stack
// is empty and every frame shows the cleared canvas.
void InitGame();

// Ends the game before the GL context goes, in order: the screens (and with them their
// buttons), then every texture. Called before main returns.
void ShutdownGame();
