#include "stilb/position.h"

#include <cstring>

// clang-format off
const uint8_t CASTLE_MASK[64] = {
    0xF7, 0xFF, 0xFF, 0xFF, 0xF3, 0xFF, 0xFF, 0xFB,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFD, 0xFF, 0xFF, 0xFF, 0xFC, 0xFF, 0xFF, 0xFE};
// clang-format on

const int32_t MATERIAL_INDEX[14] = {0, 0, 0, 0, 3, 3, 3, 3, 5, 5, 10, 10, 0, 0};
const int32_t g_pieceValues[14] = {0, 0, 100, 100, 400, 400, 400, 400, 600, 600, 1200, 1200, 0, 0};

void Put(Position& pos, int f, int p) {
  makemove::PutKept(pos, f, p);
}

void Remove(Position& pos, int f) {
  makemove::RemoveKept(pos, f);
}

// The stack must never be written past its end, whatever the game's length plus the
// search's depth. On a full stack the oldest entries give way: the game goes on, and only
// moves further back than the kept entries can no longer be counted for repetitions, nor
// taken back from the stack (a game's every move is kept by GameHistory).
void DiscardOldestUndos(Position& pos) {
  std::memmove(pos.m_undos, pos.m_undos + UNDO_DISCARD_COUNT,
               sizeof(Undo) * (UNDO_STACK_SIZE - UNDO_DISCARD_COUNT));
  pos.m_undoCount -= UNDO_DISCARD_COUNT;
}

int CountRepetitions(const Position& pos) {
  int result = 1;
  for (int i = pos.m_undoCount - 1; i >= 0; --i) {
    const Undo& undo = pos.m_undos[i];
    if (undo.move == 0) {
      return 0;
    }
    if (undo.state.m_hash == pos.m_hash) {
      ++result;
    }
    if (MoveCaptured(undo.move) != 0 || IsPawn(MovePiece(undo.move))) {
      break;
    }
  }
  return result;
}

Bitboard AttackersOfSquare(const Position& pos, int square, int colour, Bitboard occupied) {
  const auto& bits = pos.m_bits;
  const Bitboard diagonal = bits[BW + colour] | bits[QW + colour];
  const Bitboard straight = bits[RW + colour] | bits[QW + colour];
  return (bits[NW + colour] & BB_KNIGHT_ATTACKS[square]) |
         (bits[PW + colour] & BB_PAWN_ATTACKS[square][colour ^ 1]) |
         (bits[KW + colour] & BB_KING_ATTACKS[square]) |
         (diagonal & BishopAttacks(square, occupied)) | (straight & RookAttacks(square, occupied));
}

namespace {

// 1 when one of the sliders stands on an open line to square.
int AnySliderReaches(Bitboard sliders, int square, Bitboard occupied) {
  while (sliders != 0) {
    const int from = PopLSB(sliders);
    if ((BB_BETWEEN[from][square] & occupied) == 0) {
      return 1;
    }
  }
  return 0;
}

}  // namespace

int IsSquareAttackedBy(const Position& pos, int square, int colour) {
  const auto& bits = pos.m_bits;
  if (bits[PW + colour] & BB_PAWN_ATTACKS[square][colour ^ 1]) {
    return 1;
  }
  if (bits[NW + colour] & BB_KNIGHT_ATTACKS[square]) {
    return 1;
  }
  if (bits[KW + colour] & BB_KING_ATTACKS[square]) {
    return 1;
  }
  const Bitboard occupied = pos.m_bitsAll[WHITE] | pos.m_bitsAll[BLACK];
  const Bitboard queens = bits[QW + colour];
  if (AnySliderReaches((bits[BW + colour] | queens) & BB_BISHOP_ATTACKS[square], square,
                       occupied)) {
    return 1;
  }
  return AnySliderReaches((bits[RW + colour] | queens) & BB_ROOK_ATTACKS[square], square, occupied);
}

int IsSideToMoveInCheck(const Position& pos) {
  return IsSquareAttackedBy(pos, pos.m_king[pos.m_side], pos.m_side ^ 1);
}
