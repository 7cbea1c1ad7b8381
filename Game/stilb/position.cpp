#include "stilb/position.h"

#include <cassert>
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

namespace {

// Move making runs these millions of times a second: they must be inlined there.
inline __attribute__((always_inline)) void PutPiece(Position& pos, int f, int p) {
  assert(f <= H1);
  assert(p != NOPIECE);
  assert(pos.m_board[f] == NOPIECE);
  const int colour = PieceColor(p);
  const Bitboard bit = BB_SINGLE[f];
  pos.m_board[f] = static_cast<uint8_t>(p);
  pos.m_bits[p] |= bit;
  pos.m_bitsAll[colour] |= bit;
  pos.m_hash ^= g_pieceKeys[f][p];
  pos.m_pawnHash ^= g_pawnKeys[f][p];
  ++pos.m_count[p];
  pos.m_matIndex[colour] += MATERIAL_INDEX[p];
  pos.m_material[colour] += g_pieceValues[p];
}

inline __attribute__((always_inline)) void RemovePiece(Position& pos, int f) {
  assert(f <= H1);
  const int p = pos.m_board[f];
  assert(p != NOPIECE);
  const int colour = PieceColor(p);
  const Bitboard bit = BB_SINGLE[f];
  pos.m_board[f] = NOPIECE;
  pos.m_bits[p] ^= bit;
  pos.m_bitsAll[colour] ^= bit;
  pos.m_hash ^= g_pieceKeys[f][p];
  pos.m_pawnHash ^= g_pawnKeys[f][p];
  --pos.m_count[p];
  pos.m_matIndex[colour] -= MATERIAL_INDEX[p];
  pos.m_material[colour] -= g_pieceValues[p];
}

}  // namespace

void Put(Position& pos, int f, int p) {
  PutPiece(pos, f, p);
}

void Remove(Position& pos, int f) {
  RemovePiece(pos, f);
}

namespace {

// The stack must never be written past its end, whatever the game's length plus the
// search's depth. On a full stack the oldest entries give way: the game goes on, and only
// moves further back than the kept entries can no longer be taken back or counted for
// repetitions.
Undo& PushUndo(Position& pos) {
  if (pos.m_undoCount == UNDO_STACK_SIZE) {
    std::memmove(pos.m_undos, pos.m_undos + UNDO_DISCARD_COUNT,
                 sizeof(Undo) * (UNDO_STACK_SIZE - UNDO_DISCARD_COUNT));
    pos.m_undoCount -= UNDO_DISCARD_COUNT;
  }
  return pos.m_undos[pos.m_undoCount++];
}

// The square of the pawn an en-passant capture onto to removes.
int EnPassantVictimSquare(int to, int mover) {
  return mover == WHITE ? to + 8 : to - 8;
}

void MoveCastlingRook(Position& pos, int from, int to, int rook) {
  RemovePiece(pos, from);
  PutPiece(pos, to, rook);
}

}  // namespace

int DoMove(Position& pos, Move m) {
  const int from = MoveFrom(m);
  const int to = MoveTo(m);
  const int piece = MovePiece(m);
  const int captured = MoveCaptured(m);
  const int promotion = MovePromotion(m);
  const int side = pos.m_side;

  Undo& undo = PushUndo(pos);
  undo.castlings = pos.m_castlings;
  undo.ep = pos.m_ep;
  undo.fifty = pos.m_fifty;
  undo.hash = pos.m_hash;
  undo.move = m;

  pos.m_hash ^= g_sideKeys[BLACK];
  ++pos.m_fifty;

  if (captured != 0) {
    pos.m_fifty = 0;
    if (to == pos.m_ep) {
      RemovePiece(pos, EnPassantVictimSquare(to, side));
    } else {
      RemovePiece(pos, to);
    }
  }
  RemovePiece(pos, from);
  PutPiece(pos, to, piece);
  pos.m_ep = NF;

  switch (piece) {
    case KW:
      pos.m_king[WHITE] = static_cast<uint8_t>(to);
      if (from == E1) {
        if (to == G1) {
          MoveCastlingRook(pos, H1, F1, RW);
          pos.m_castlings ^= CASTLED_WHITE_SHORT;
        } else if (to == C1) {
          MoveCastlingRook(pos, A1, D1, RW);
          pos.m_castlings ^= CASTLED_WHITE_LONG;
        }
      }
      break;
    case KB:
      pos.m_king[BLACK] = static_cast<uint8_t>(to);
      if (from == E8) {
        if (to == G8) {
          MoveCastlingRook(pos, H8, F8, RB);
          pos.m_castlings ^= CASTLED_BLACK_SHORT;
        } else if (to == C8) {
          MoveCastlingRook(pos, A8, D8, RB);
          pos.m_castlings ^= CASTLED_BLACK_LONG;
        }
      }
      break;
    case PW:
    case PB:
      pos.m_fifty = 0;
      if (to - from == 32 * side - 16) {
        pos.m_ep = static_cast<uint8_t>(to + 8 - 16 * side);
      } else if (promotion != 0) {
        RemovePiece(pos, to);
        PutPiece(pos, to, promotion);
      }
      break;
    default:
      break;
  }

  pos.m_castlings &= CASTLE_MASK[to] & CASTLE_MASK[from];
  ++pos.m_ply;
  pos.m_side ^= 1;

  if (IsSquareAttackedBy(pos, pos.m_king[side], side ^ 1)) {
    UndoMove(pos);
    return 0;
  }
  return 1;
}

void UndoMove(Position& pos) {
  if (pos.m_undoCount == 0) {
    return;
  }
  const Undo& undo = pos.m_undos[--pos.m_undoCount];
  const Move m = undo.move;
  pos.m_ep = undo.ep;
  pos.m_castlings = undo.castlings;
  pos.m_fifty = undo.fifty;
  pos.m_hash ^= g_sideKeys[BLACK];

  const int from = MoveFrom(m);
  const int to = MoveTo(m);
  const int piece = MovePiece(m);
  const int captured = MoveCaptured(m);
  RemovePiece(pos, to);
  PutPiece(pos, from, piece);
  if (captured != 0) {
    if (to == pos.m_ep) {
      PutPiece(pos, EnPassantVictimSquare(to, PieceColor(piece)), captured);
    } else {
      PutPiece(pos, to, captured);
    }
  }
  --pos.m_ply;
  pos.m_side ^= 1;

  if (piece == KB) {
    pos.m_king[BLACK] = static_cast<uint8_t>(from);
    if (from == E8 && to == G8) {
      MoveCastlingRook(pos, F8, H8, RB);
    } else if (from == E8 && to == C8) {
      MoveCastlingRook(pos, D8, A8, RB);
    }
  } else if (piece == KW) {
    pos.m_king[WHITE] = static_cast<uint8_t>(from);
    if (from == E1 && to == G1) {
      MoveCastlingRook(pos, F1, H1, RW);
    } else if (from == E1 && to == C1) {
      MoveCastlingRook(pos, D1, A1, RW);
    }
  }
}

void DoNullMove(Position& pos) {
  Undo& undo = PushUndo(pos);
  undo.castlings = pos.m_castlings;
  undo.ep = pos.m_ep;
  undo.fifty = pos.m_fifty;
  undo.move = 0;
  pos.m_ep = NF;
  pos.m_side ^= 1;
  ++pos.m_ply;
  pos.m_hash ^= g_sideKeys[BLACK];
}

void UndoNullMove(Position& pos) {
  if (pos.m_undoCount == 0) {
    return;
  }
  const Undo& undo = pos.m_undos[--pos.m_undoCount];
  pos.m_ep = undo.ep;
  pos.m_castlings = undo.castlings;
  pos.m_fifty = undo.fifty;
  pos.m_side ^= 1;
  --pos.m_ply;
  pos.m_hash ^= g_sideKeys[BLACK];
}

int CountRepetitions(const Position& pos) {
  int result = 1;
  for (int i = pos.m_undoCount - 1; i >= 0; --i) {
    const Undo& undo = pos.m_undos[i];
    if (undo.move == 0) {
      return 0;
    }
    if (undo.hash == pos.m_hash) {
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
