#include "states/SavedGameReplay.h"

#include <cstdint>
#include <memory>
#include <string>

#include "states/BoardMoveText.h"
#include "states/CPiece.h"
#include "stilb/drivers/GameEngineDriver.h"
#include "stilb/enginetables.h"
#include "stilb/fen.h"
#include "stilb/gameresult.h"
#include "stilb/makemove.h"
#include "stilb/notation.h"

namespace {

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
  const std::string squares = entry.hod.substr(0, kMoveSquaresLength);
  // A promotion is found only with its letter, and the letter finds nothing else.
  const Move move = TextToMove(FlipMove(playerW, squares) + PromotionLetter(entry.queen), position);
  if (move == 0) {
    return false;
  }
  // The board records what stands on the target: nothing for an en-passant capture.
  if (entry.kill != BoardType(position.m_board[MoveTo(move)])) {
    return false;
  }
  const std::string rookMove =
      IsCastling(move) ? CastlingRookMove(playerW, squares) : std::string();
  const std::string recordedRookMove =
      entry.hod.size() == kCastlingEntryLength ? entry.hod.substr(kMoveSquaresLength) : std::string();
  if (recordedRookMove != rookMove || !DoMove(position, move)) {
    return false;
  }
  return HasLegalMove(position);
}

}  // namespace

std::string SavedGameDoesNotReplay(std::size_t move) {
  return "move " + std::to_string(move) + " of the saved game does not replay";
}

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
