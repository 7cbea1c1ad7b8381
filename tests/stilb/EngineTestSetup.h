#pragma once

#include <memory>
#include <string>

#include "stilb/position.h"

// Builds the engine's attack, key and evaluation tables once per test program.
void BuildEngineTablesOnce();

// A position read from text, checking that the engine accepts it.
std::unique_ptr<Position> PositionFromText(const std::string& fen);

// Plays a line of moves (coordinate text or SAN, single blanks between them) on pos,
// failing the test at a move that is not legal there.
void PlayMoves(Position& pos, const std::string& line);

// The position's colour mirror: the board flipped top to bottom with the colours swapped,
// the other side to move, and the castling rights and en-passant square mirrored.
std::unique_ptr<Position> MirroredPosition(const Position& pos);
