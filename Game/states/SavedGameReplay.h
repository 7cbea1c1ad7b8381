#pragma once

// Whether a saved game is one the board can replay, judged on a position of its own before
// any board exists: at start-up, so that a game that would not replay is never offered, and
// is never kept as the backup of a later save. Main thread.

#include <cstddef>
#include <string>
#include <vector>

#include "states/UndoEntry.h"

// The number (from 1) of the first move of `moves` that the board could not have recorded,
// playing them from the start with player 1 on white when `playerW` (board orientation): a
// move the engine refuses, a capture or promotion recorded otherwise than the board records
// it, a castling without its rook's move or a rook's move without a castling, a move that
// ends the game (a finished game is never saved). 0 when the whole game replays.
std::size_t FirstMoveThatDoesNotReplay(const std::vector<UndoEntry>& moves, bool playerW);

// What is wrong with a saved game whose move `move` (from 1) does not replay, as every message
// about it says it.
std::string SavedGameDoesNotReplay(std::size_t move);
