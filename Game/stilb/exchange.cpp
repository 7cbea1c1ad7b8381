#include "stilb/exchange.h"

#include <algorithm>

const int32_t SEE_VALUES[14] = {0,   0,   100, 100,  400,  400,   400,
                                400, 600, 600, 1200, 1200, 20000, 20000};

namespace {

// Above the king's value, so that a king takes when nothing else can.
constexpr int32_t NO_ATTACKER_YET = 20001;

}  // namespace

int32_t ExchangeValueOnSquare(const Position& pos, int square, int side, int32_t balance,
                              int32_t onSquare, Bitboard occupied) {
  Bitboard attackers = AttackersOfSquare(pos, square, side, occupied) & occupied;
  if (attackers == 0) {
    return balance;
  }
  int cheapest = NF;
  int32_t cheapestValue = NO_ATTACKER_YET;
  while (attackers != 0) {
    const int from = PopLSB(attackers);
    const int32_t value = SEE_VALUES[pos.m_board[from]];
    if (value < cheapestValue) {
      cheapest = from;
      cheapestValue = value;
    }
  }
  // Taking the attacker off the board uncovers any slider behind it.
  const int32_t reply = -ExchangeValueOnSquare(pos, square, side ^ 1, -(balance + onSquare),
                                               cheapestValue, occupied & ~BB_SINGLE[cheapest]);
  return std::max(balance, reply);
}

int32_t ExchangeValueOfMove(const Position& pos, Move move) {
  int32_t gain = SEE_VALUES[MoveCaptured(move)];
  int standing = MovePiece(move);
  if (MovePromotion(move) != NOPIECE) {
    gain += SEE_VALUES[MovePromotion(move)] - SEE_VALUES[PW];
    standing = MovePromotion(move);
  }
  // An en-passant victim stays in the set: it stands on neither square of the move.
  const Bitboard occupied =
      (pos.m_bitsAll[WHITE] | pos.m_bitsAll[BLACK]) & ~BB_SINGLE[MoveFrom(move)];
  return -ExchangeValueOnSquare(pos, MoveTo(move), PieceColor(MovePiece(move)) ^ 1, -gain,
                                SEE_VALUES[standing], occupied);
}
