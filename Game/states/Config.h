#pragma once

// The player's settings and the game in progress, kept in "config.cfg" in the documents
// folder so that both survive a restart.

#include <cstddef>
#include <cstdint>

inline constexpr const char* kConfigFileName = "config.cfg";

// A saved game holds at most this many moves, within what the XML reader takes. A longer
// game is not saved, and a file with more moves is a damaged file.
inline constexpr std::size_t kMaxSavedMoves = 16384;

// The reader refuses a larger file. It lies above the largest file SaveConfig writes: the
// settings, scores and clocks take well under 1 KiB, a move's line at most 64 bytes.
inline constexpr std::uintmax_t kMaxConfigBytes = 1024 + kMaxSavedMoves * 64;

// Writes the settings and, while a game is in progress, its moves, scores and clocks. The
// file is replaced whole, and the file it replaces, when whole, is kept as "config.cfg.bak".
// When that fails the previous files stay and a message names the file; the first failure of
// a run (a documents folder that cannot be made included) also tells the player in the
// shell's alert. A game of more than kMaxSavedMoves moves, or with a move the reader would
// refuse, is not written: nor is anything else, so that the file keeps the last game saved.
// That is a failed save too.
void SaveConfig();

// Reads the file into the globals and appends its moves to g_undoList; starts a run (the
// player hears of a failed save once per run). Without a file the globals keep their values.
// A damaged file (one that cannot be parsed, a damaged move, more than kMaxSavedMoves moves)
// is set aside as "config.cfg.bad" and the previous save, "config.cfg.bak", is read instead
// and written back as "config.cfg"; so is the backup when "config.cfg" is missing, as a kill
// may leave it. When the backup is damaged too: a file that cannot be
// parsed keeps the globals as they are; a damaged game is dropped, the file's settings are
// read, and the settings saved. A missing setting reads as 0; a setting that is no whole
// number within int keeps its value.
void LoadConfig();

// Judges the game LoadConfig read by replaying it, at start-up before anything is saved: when
// a move would not replay on the board (see FirstMoveThatDoesNotReplay), the previous save,
// "config.cfg.bak", is read instead (settings, game, scores and clocks) if its game replays,
// as for a damaged file; else the game, its scores and clocks are dropped and the settings
// kept. Either way "config.cfg" is set aside as "config.cfg.bad" and never becomes the backup.
void CheckSavedGameReplays();

// Forgets the game in progress and its clocks, keeps the scores and settings, and saves.
void ResetSavedGame();

// As ResetSavedGame, for a game that does not replay: "config.cfg", which holds it, is kept
// as "config.cfg.bad" and replaced (ReplaceDamagedFile), so that it never becomes the backup.
void DropSavedGame();

// DropSavedGame for a game whose move `move` (from 1) does not replay, with a line that says so.
void DropUnreplayableGame(std::size_t move);
