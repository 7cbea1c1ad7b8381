/*
 * Holds the game's move list and checks each recorded move's capture type, promotion type and
 * coordinate text before anything indexes with them.
 */
#include "states/UndoEntry.h"

#include <string_view>

std::vector<UndoEntry> g_undoList;

namespace {

constexpr int kNoCapture = -1;
constexpr int kLastPieceType = 5;  // pawn 0, king 1, queen 2, rook 3, knight 4, bishop 5
constexpr int kNoPromotion = 0;
constexpr int kFirstPromotionType = 2;

// Reads text[0] and text[1] unchecked, so callers must pass exactly two characters.
bool IsSquare(std::string_view text) {
  return text[0] >= 'a' && text[0] <= 'h' && text[1] >= '1' && text[1] <= '8';
}

bool IsSquarePair(std::string_view text) {
  return IsSquare(text.substr(0, 2)) && IsSquare(text.substr(2, 2));
}

bool IsWellFormedMoveText(std::string_view text) {
  // The length picks the form: 4 is a plain move, 5 a move with a promotion letter, and 8 a
  // castling followed by the rook's squares. Any other length fails.
  switch (text.size()) {
    case 4:
      return IsSquarePair(text);
    case 5:
      return IsSquarePair(text) && std::string_view("qrnb").find(text[4]) != std::string_view::npos;
    case 8:
      return IsSquarePair(text) && IsSquarePair(text.substr(4));
    default:
      return false;
  }
}

}  // namespace

void EraseUndoEntries(std::vector<UndoEntry>& list, std::vector<UndoEntry>::iterator first) {
  list.erase(first, list.end());
}

bool IsWellFormedUndoEntry(const UndoEntry& entry) {
  const bool killValid = entry.kill >= kNoCapture && entry.kill <= kLastPieceType;
  // Promotion type 1, the king, is refused. Type 0 is accepted only as the "no promotion" value.
  const bool queenValid = entry.queen == kNoPromotion ||
                          (entry.queen >= kFirstPromotionType && entry.queen <= kLastPieceType);
  return killValid && queenValid && IsWellFormedMoveText(entry.hod);
}
