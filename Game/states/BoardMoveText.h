#pragma once

// Move text as the board writes and reads it, in the board's orientation (player 1 at the
// bottom): two squares of a file letter and a rank digit each ("e2e4"), a fifth letter for a
// promotion ("e7e8q"), and a castling recorded as the king's move then the rook's
// ("e1g1h1f1").

#include <cstddef>
#include <cstdint>
#include <string>

// The two squares of a move.
inline constexpr std::size_t kMoveSquaresLength = 4;
// A castling's saved entry: the king's two squares, then the rook's.
inline constexpr std::size_t kCastlingEntryLength = 8;

// The file letter and rank digit of a square ("" for a file outside 0..7) and back.
std::string SquareText(int32_t file, int32_t rank);
int32_t FileFromText(char letter);
int32_t RankFromText(char digit);
// The piece type a move text's fifth letter names ("q", "r", "n", "b"); 0 for any other.
int32_t PromotionFromLetter(char letter);
// And back: the letter of a promotion piece's type; "" for any other.
const char* PromotionLetter(int32_t type);
// The rook's move, in board orientation, that goes with a king's move (board orientation, with
// player 1 on white when playerW) when it is a castling's; empty otherwise.
std::string CastlingRookMove(bool playerW, const std::string& kingMove);
