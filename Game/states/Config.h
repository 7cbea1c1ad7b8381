#pragma once

// The player's settings and the game in progress, kept in "config.cfg" in the documents
// folder so that both survive a restart.

inline constexpr const char* kConfigFileName = "config.cfg";

// Writes the settings and, while a game is in progress, its moves, scores and clocks. The
// file is replaced whole; when that fails the previous file stays and a message names it.
void SaveConfig();

// Reads the file into the globals and appends its moves to g_undoList. Without a file the
// globals keep their values. A file that cannot be parsed keeps them too and is set aside as
// "config.cfg.bad"; a damaged move drops the saved game (not the settings) and saves.
void LoadConfig();

// Forgets the game in progress and its clocks, keeps the scores and settings, and saves.
void ResetSavedGame();
