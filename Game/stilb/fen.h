#pragma once

// Position text (Forsyth-Edwards form) in and out, and the board print on the console.

#include <string>

#include "stilb/position.h"

inline constexpr char START_POSITION_TEXT[] =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Sets the position from text; true on success. On failure the position is left exactly as
// it was, and one console line says which rule the text broke first. Every rank written must
// describe exactly eight squares. Texts that would break the position's invariants are
// refused (a missing or extra king, a pawn on rank 1 or 8, more pieces than eight promotions
// can give a side, the side not to move in check); castling rights without their king and
// rook at home and an en-passant square no double step could have left are dropped; the
// counters are clamped to 0..10000.
bool PositionFromFen(Position& pos, const std::string& text);

// The first four fields: placement, side, castling rights, en-passant square.
std::string PositionToFen(const Position& pos);

// Writes the diagram and the moves on the undo stack to standard output.
void PrintBoard(const Position& pos);

void SetStartPosition(Position& pos);
