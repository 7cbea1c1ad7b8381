#pragma once

// The game's start-up, called once by the shell (or the screenshot tool) when the GL context
// is current and the framebuffer bound, before the first frame: the drawing state, InitGame,
// the temporary files of interrupted saves removed from the documents folder, the saved
// settings and game from "config.cfg" (a game that does not replay taken from the backup or
// dropped), the music player, and the music when the "Music" setting is on and the player's
// own music was not playing at launch.
void InitGameEntry();

// What every screen shares: the four fonts, the engine parameter lists and the twelve piece
// pictures; then the screen stack with the main menu queued, so that the first frame enters
// and draws it. A piece picture that cannot be loaded ends the process.
void InitGame();

// Ends the game before the GL context goes, in order: the screens (and with them their
// buttons), then every texture. Called before main returns.
void ShutdownGame();
