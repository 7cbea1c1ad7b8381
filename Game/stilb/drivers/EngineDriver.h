#pragma once

// The hint engine: a second engine copy with its own searcher and position, so that a hint
// never disturbs the computer opponent's position or table. For every hint the board
// screen calls InitEngineFromIni, ReplayGameMoves with the saved game, then
// ParseGoAndThink, and turns the answer into board orientation with FlipMove.

#include <string>
#include <vector>

#include "states/UndoEntry.h"
#include "stilb/inifile.h"
#include "stilb/position.h"
#include "stilb/search.h"

// The hint copy's position.
extern Position g_hintPos;
// The small-device flag for the hint copy's table size; the board screen stores here the
// answer it passes to InitGameEngine.
extern bool g_hintSmallDevice;

class EngineDriver {
 public:
  explicit EngineDriver(Position& position) : position(position) {}
  EngineDriver(const EngineDriver&) = delete;
  EngineDriver& operator=(const EngineDriver&) = delete;

  Search search;
  Position& position;
};

// The hint engine, working on g_hintPos.
extern EngineDriver g_engineDriver;

// Restarts the hint copy from the settings file: its table, its node-rate limit
// ("LimitKnps"), the evaluation weights and search parameters (shared with the opponent,
// which plays with them from now on), and the start position.
void InitEngineFromIni(EngineDriver& driver);

// InitEngineFromIni in two halves, for a hint searched on the engine's thread. First, on the
// main thread while no search runs: reads the settings, rebuilds the shared tables and sets
// the shared weights and the copy's node-rate limit; returns the settings for the second.
IniMap RestartSharedHintTables(EngineDriver& driver);
// Then, on the thread that searches the copy: its own table and the start position.
void RestartHintCopy(EngineDriver& driver, const IniMap& settings);

// What the engine's thread does for a hint once RestartSharedHintTables has run:
// RestartHintCopy, ReplayGameMoves and ParseGoAndThink; the answer in the engine's orientation.
std::string SearchHint(EngineDriver& driver, const IniMap& settings,
                       const std::vector<UndoEntry>& moves, bool playerW);

// Makes the saved game's moves (board orientation, player 1 on white when playerW) in the
// driver's position, first to last; a move that does not replay is skipped.
void ReplayGameMoves(EngineDriver& driver, const std::vector<UndoEntry>& moves, bool playerW);

// Makes one move given as coordinate text in the engine's orientation: 1 when it was legal
// and made, 0 when it was refused and nothing changed.
int ApplyEngineMoveText(EngineDriver& driver, const std::string& text);

// Prints "Mate!!!" when the side to move in the driver's position cannot move.
void CheckAfterEngineMove(EngineDriver& driver);

// Searches the driver's position (the book first, read when it is due by ReadOpeningBook,
// then up to 2000 ms) and sets text to the move in the engine's orientation; empty when the
// game is over there, a draw that could be claimed included.
void ParseGoAndThink(std::string& text, EngineDriver& driver);
