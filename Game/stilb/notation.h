#pragma once

// Squares and moves as text: coordinate text (e2e4, e7e8q) and standard algebraic notation
// (Nf3, exd5, e8=Q, O-O). Reading a move means finding the generated move whose text
// equals the given text exactly.

#include <string>

#include "stilb/position.h"

// "a1".."h8"; "-" for NF.
std::string SquareToText(int square);
// NF unless the text is exactly a file letter and a rank digit.
int TextToSquare(const std::string& text);

// From and to square and, for a promotion, one small letter (n, b, r, q). 0 gives a8a8.
std::string MoveToCoordinateText(Move m);

// The SAN of a move legal in pos, without check marks. Tries rival moves to disambiguate,
// hence the modifiable position, which it leaves as it found it.
std::string MoveToSanText(Move m, Position& pos);

// The generated move whose coordinate text, or else whose SAN, equals text; 0 when none.
// The result is pseudo-legal.
Move TextToMove(const std::string& text, Position& pos);
