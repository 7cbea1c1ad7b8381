/*
 * Converts between grid coordinates and move text: a square's letter and digit, each character
 * back to 0..7 (-1 outside), and promotion letters to piece types and back. CastlingRookMove
 * passes the king's first four characters through FlipMove, matches them against the castling
 * table and returns the rook's move passed back through FlipMove.
 */
#include "states/BoardMoveText.h"

#include "states/CPiece.h"
#include "stilb/drivers/GameEngineDriver.h"

namespace {

constexpr int32_t kBoardSize = 8;

// The castlings as the engine writes them: the king's move and the rook's.
struct Castling {
  const char* king;
  const char* rook;
};
constexpr Castling kCastlings[] = {
    {"e8c8", "a8d8"}, {"e8g8", "h8f8"}, {"e1c1", "a1d1"}, {"e1g1", "h1f1"}};

}  // namespace

std::string SquareText(int32_t file, int32_t rank) {
  std::string text;
  if (file >= 0 && file < kBoardSize) {
    text += static_cast<char>('a' + file);
  }
  // The rank is not range-checked: (4, 1) gives "e2", but rank 9 gives "10".
  text += std::to_string(rank + 1);
  return text;
}

int32_t FileFromText(char letter) {
  return letter >= 'a' && letter <= 'h' ? letter - 'a' : -1;
}

int32_t RankFromText(char digit) {
  return digit >= '1' && digit <= '8' ? digit - '1' : -1;
}

int32_t PromotionFromLetter(char letter) {
  switch (letter) {
    case 'q':
      return CPiece::kQueen;
    case 'r':
      return CPiece::kRook;
    case 'n':
      return CPiece::kKnight;
    case 'b':
      return CPiece::kBishop;
    default:
      return 0;
  }
}

const char* PromotionLetter(int32_t type) {
  switch (type) {
    case CPiece::kQueen:
      return "q";
    case CPiece::kRook:
      return "r";
    case CPiece::kKnight:
      return "n";
    case CPiece::kBishop:
      return "b";
    default:
      return "";
  }
}

std::string CastlingRookMove(bool playerW, const std::string& kingMove) {
  // Only the first four characters are compared, so an appended rook move or promotion letter
  // still matches.
  const std::string real = FlipMove(playerW, kingMove.substr(0, kMoveSquaresLength));
  for (const Castling& castling : kCastlings) {
    if (real == castling.king) {
      return FlipMove(playerW, castling.rook);
    }
  }
  // MoveCastlingRook's ReadSquares turns this empty text into -1 squares, so no rook moves.
  return {};
}
