#include "states/SavedGameReplay.h"

#include <cstdint>
#include <memory>
#include <string>

#include "states/CBoard.h"
#include "states/CPiece.h"
#include "stilb/drivers/GameEngineDriver.h"
#include "stilb/enginetables.h"
#include "stilb/fen.h"
#include "stilb/gameresult.h"
#include "stilb/makemove.h"
#include "stilb/notation.h"

namespace {

constexpr std::size_t kSquaresLength = 4;
constexpr std::size_t kCastlingEntryLength = 8;

// The board's piece type of an engine piece code (type * 2 + colour); -1 for no piece.
int32_t BoardType(int piece) {
  constexpr int32_t kTypes[] = {
      -1,           CPiece::kPawn, CPiece::kKnight, CPiece::kBishop, CPiece::kRook, CPiece::kQueen,
      CPiece::kKing};
  return kTypes[piece >> 1];
}

// Makes the entry's move on `position` when it is the move the board would have recorded
// there; false, and the position may be left anyhow, otherwise.
bool Replays(Position& position, const UndoEntry& entry, bool playerW) {
  if (!IsWellFormedUndoEntry(entry)) {
    return false;
  }
  const std::string squares = entry.hod.substr(0, kSquaresLength);
  // A promotion is found only with its letter, and the letter finds nothing else.
  const Move move = TextToMove(FlipMove(playerW, squares) + PromotionLetter(entry.queen), position);
  if (move == 0) {
    return false;
  }
  // The board records what stands on the target: nothing for an en-passant capture.
  if (entry.kill != BoardType(position.m_board[MoveTo(move)])) {
    return false;
  }
  const bool castling = MoveToSanText(move, position).rfind("O-O", 0) == 0;
  const std::string rookMove = castling ? CastlingRookMove(playerW, squares) : std::string();
  const std::string recordedRookMove =
      entry.hod.size() == kCastlingEntryLength ? entry.hod.substr(kSquaresLength) : std::string();
  if (recordedRookMove != rookMove || !DoMove(position, move)) {
    return false;
  }
  return HasLegalMove(position);
}

}  // namespace

std::size_t FirstMoveThatDoesNotReplay(const std::vector<UndoEntry>& moves, bool playerW) {
  if (moves.empty()) {
    return 0;
  }
  BuildEngineTables();
  const auto position = std::make_unique<Position>();  // its undo stack is 64 KiB
  SetStartPosition(*position);
  for (std::size_t index = 0; index < moves.size(); ++index) {
    if (!Replays(*position, moves[index], playerW)) {
      return index + 1;
    }
  }
  return 0;
}
