#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "stilb/position.h"

// The position's colour mirror: the board flipped top to bottom with the colours swapped,
// the other side to move, and the castling rights and en-passant square mirrored.
std::unique_ptr<Position> MirroredPosition(const Position& pos);

// The moves of a book line: its tokens between single blanks, up to the first empty one.
std::vector<std::string> MovesOfLine(const std::string& line);
