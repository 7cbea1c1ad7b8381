#pragma once

// The player's settings and the game in progress, kept in "config.cfg" in the documents
// folder so that both survive a restart.

#include <cstddef>
#include <cstdint>

inline constexpr const char* kConfigFileName = "config.cfg";

// A saved game holds at most as many moves as the engine's undo stack keeps. A longer game
// is not saved (the settings are), and a file with more moves is a damaged file.
inline constexpr std::size_t kMaxSavedMoves = 1024;

// The reader refuses a larger file. It lies above the largest file SaveConfig writes: the
// settings, scores and clocks take well under 1 KiB, a move's line at most 64 bytes.
inline constexpr std::uintmax_t kMaxConfigBytes = 1024 + kMaxSavedMoves * 64;

// Writes the settings and, while a game is in progress, its moves, scores and clocks. The
// file is replaced whole; when that fails the previous file stays and a message names it.
// A game of more than kMaxSavedMoves moves, or with a move the reader would refuse, is not
// written, and a message says so.
void SaveConfig();

// Reads the file into the globals and appends its moves to g_undoList. Without a file the
// globals keep their values. A file that cannot be parsed keeps them too and is set aside as
// "config.cfg.bad"; a damaged move, or more than kMaxSavedMoves moves, drops the saved game
// (not the settings) and saves. A missing setting reads as 0; a setting that is no whole
// number within int keeps its value.
void LoadConfig();

// Forgets the game in progress and its clocks, keeps the scores and settings, and saves.
void ResetSavedGame();
