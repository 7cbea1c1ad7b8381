#pragma once

#include <memory>
#include <string>

#include "stilb/position.h"

// Builds the engine's attack, key and evaluation tables once per test program.
void BuildEngineTablesOnce();

// A position read from text (asserting that the engine accepts it), on the heap: a
// Position with its undo stack is too large for a test's stack frame in the sanitizer build.
std::unique_ptr<Position> PositionFromText(const std::string& fen);

// The position's colour mirror: the board flipped top to bottom with the colours swapped,
// the other side to move, and the castling rights and en-passant square mirrored.
std::unique_ptr<Position> MirroredPosition(const Position& pos);
