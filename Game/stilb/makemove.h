#pragma once

// Making and taking back moves, inline for the callers that do it at every node. Making a
// move saves the position's state whole in the undo entry; taking it back moves the pieces
// back on the board alone and copies the state back.

#include <cassert>

#include "stilb/position.h"

namespace makemove {

// Where the pieces stand, nothing else: taking a move back restores the rest by copy.
inline void Place(Position& pos, int square, int piece) {
  const Bitboard bit = BB_SINGLE[square];
  pos.m_board[square] = static_cast<uint8_t>(piece);
  pos.m_bits[piece] ^= bit;
  pos.m_bitsAll[PieceColor(piece)] ^= bit;
}

inline void Lift(Position& pos, int square, int piece) {
  const Bitboard bit = BB_SINGLE[square];
  pos.m_board[square] = NOPIECE;
  pos.m_bits[piece] ^= bit;
  pos.m_bitsAll[PieceColor(piece)] ^= bit;
}

// A piece from one square to an empty one, on the board alone.
inline void Shift(Position& pos, int from, int to, int piece) {
  const Bitboard both = BB_SINGLE[from] | BB_SINGLE[to];
  pos.m_board[from] = NOPIECE;
  pos.m_board[to] = static_cast<uint8_t>(piece);
  pos.m_bits[piece] ^= both;
  pos.m_bitsAll[PieceColor(piece)] ^= both;
}

// A piece entering or leaving the board with every summary field kept in step.
inline void PutKept(Position& pos, int square, int piece) {
  assert(square <= H1);
  assert(piece != NOPIECE);
  assert(pos.m_board[square] == NOPIECE);
  const int colour = PieceColor(piece);
  Place(pos, square, piece);
  pos.m_hash ^= g_pieceKeys[square][piece];
  pos.m_pawnHash ^= g_pawnKeys[square][piece];
  ++pos.m_count[piece];
  pos.m_matIndex[colour] += MATERIAL_INDEX[piece];
  pos.m_material[colour] += g_pieceValues[piece];
}

inline void RemoveKept(Position& pos, int square) {
  assert(square <= H1);
  const int piece = pos.m_board[square];
  assert(piece != NOPIECE);
  const int colour = PieceColor(piece);
  Lift(pos, square, piece);
  pos.m_hash ^= g_pieceKeys[square][piece];
  pos.m_pawnHash ^= g_pawnKeys[square][piece];
  --pos.m_count[piece];
  pos.m_matIndex[colour] -= MATERIAL_INDEX[piece];
  pos.m_material[colour] -= g_pieceValues[piece];
}

inline Undo& PushUndo(Position& pos) {
  if (pos.m_undoCount == UNDO_STACK_SIZE) [[unlikely]] {
    DiscardOldestUndos(pos);
  }
  return pos.m_undos[pos.m_undoCount++];
}

// The square of the pawn an en-passant capture onto to removes.
inline int EnPassantVictimSquare(int to, int mover) {
  return mover == WHITE ? to + 8 : to - 8;
}

// The rook's move of a castling king's move, or NF for both when the king's move is not
// castling.
struct RookHop {
  int from = NF;
  int to = NF;
};

inline RookHop CastlingRookHop(int from, int to) {
  if (from == E1 && to == G1) {
    return {H1, F1};
  }
  if (from == E1 && to == C1) {
    return {A1, D1};
  }
  if (from == E8 && to == G8) {
    return {H8, F8};
  }
  if (from == E8 && to == C8) {
    return {A8, D8};
  }
  return {};
}

// A player not in check can leave their king attacked only by moving the king, by an
// en-passant capture, or by moving a piece off a line through the king on which an enemy
// slider of that line's kind stands (as the position is after the move).
inline bool MayUncoverKing(const Position& pos, int king, int from, int enemy) {
  const Bitboard fromBit = BB_SINGLE[from];
  const Bitboard queens = pos.m_bits[QW + enemy];
  const Bitboard diagonals = BB_BISHOP_ATTACKS[king];
  const Bitboard straights = BB_ROOK_ATTACKS[king];
  return ((diagonals & fromBit) != 0 && ((pos.m_bits[BW + enemy] | queens) & diagonals) != 0) ||
         ((straights & fromBit) != 0 && ((pos.m_bits[RW + enemy] | queens) & straights) != 0);
}

inline int CastledFlag(int kingTo) {
  switch (kingTo) {
    case G1:
      return CASTLED_WHITE_SHORT;
    case C1:
      return CASTLED_WHITE_LONG;
    case G8:
      return CASTLED_BLACK_SHORT;
    default:
      return CASTLED_BLACK_LONG;
  }
}

}  // namespace makemove

inline int DoMove(Position& pos, Move m, bool moverInCheck) {
  using namespace makemove;
  const int from = MoveFrom(m);
  const int to = MoveTo(m);
  const int piece = MovePiece(m);
  const int captured = MoveCaptured(m);
  const int side = pos.m_side;
  const bool enPassant = captured != 0 && to == pos.m_ep;

  Undo& undo = PushUndo(pos);
  undo.state = pos;
  undo.move = m;

  ++pos.m_fifty;
  if (captured != 0) {
    pos.m_fifty = 0;
    RemoveKept(pos, enPassant ? EnPassantVictimSquare(to, side) : to);
  }
  // The moving piece's whole key change in one step.
  Shift(pos, from, to, piece);
  pos.m_hash ^= g_pieceKeys[from][piece] ^ g_pieceKeys[to][piece] ^ g_sideKeys[BLACK];
  pos.m_ep = NF;

  if (piece == KW + side) {
    pos.m_king[side] = static_cast<uint8_t>(to);
    const RookHop rook = CastlingRookHop(from, to);
    if (rook.from != NF) {
      const int rookPiece = RW + side;
      Shift(pos, rook.from, rook.to, rookPiece);
      pos.m_hash ^= g_pieceKeys[rook.from][rookPiece] ^ g_pieceKeys[rook.to][rookPiece];
      pos.m_castlings ^= CastledFlag(to);
    }
  } else if (piece == PW + side) {
    pos.m_fifty = 0;
    pos.m_pawnHash ^= g_pawnKeys[from][piece] ^ g_pawnKeys[to][piece];
    const int promotion = MovePromotion(m);
    if (to - from == 32 * side - 16) {
      pos.m_ep = static_cast<uint8_t>(to + 8 - 16 * side);
    } else if (promotion != 0) {
      RemoveKept(pos, to);
      PutKept(pos, to, promotion);
    }
  }

  pos.m_castlings &= CASTLE_MASK[to] & CASTLE_MASK[from];
  ++pos.m_ply;
  pos.m_side ^= 1;

  // After a king's move m_king holds its new square; such a move is always tested, so the
  // line test only ever sees the square the king stood on and still stands on.
  const bool mayExposeKing = moverInCheck || enPassant || piece == KW + side ||
                             MayUncoverKing(pos, pos.m_king[side], from, side ^ 1);
  assert(mayExposeKing || !IsSquareAttackedBy(pos, pos.m_king[side], side ^ 1));
  if (mayExposeKing && IsSquareAttackedBy(pos, pos.m_king[side], side ^ 1)) {
    UndoMove(pos);
    return 0;
  }
  return 1;
}

inline void UndoMove(Position& pos) {
  using namespace makemove;
  if (pos.m_undoCount == 0) {
    return;
  }
  const Undo& undo = pos.m_undos[--pos.m_undoCount];
  const Move m = undo.move;
  const int from = MoveFrom(m);
  const int to = MoveTo(m);
  const int piece = MovePiece(m);
  const int captured = MoveCaptured(m);
  const int promotion = MovePromotion(m);

  if (promotion != 0) {
    Lift(pos, to, promotion);
    Place(pos, from, piece);
  } else {
    Shift(pos, to, from, piece);
  }
  if (captured != 0) {
    Place(pos, to == undo.state.m_ep ? EnPassantVictimSquare(to, PieceColor(piece)) : to, captured);
  }
  if (piece == KW + PieceColor(piece)) {
    const RookHop rook = CastlingRookHop(from, to);
    if (rook.from != NF) {
      Shift(pos, rook.to, rook.from, RW + PieceColor(piece));
    }
  }
  static_cast<PositionState&>(pos) = undo.state;
}

inline void DoNullMove(Position& pos) {
  Undo& undo = makemove::PushUndo(pos);
  undo.state = pos;
  undo.move = 0;
  pos.m_ep = NF;
  pos.m_side ^= 1;
  ++pos.m_ply;
  pos.m_hash ^= g_sideKeys[BLACK];
}

inline void UndoNullMove(Position& pos) {
  if (pos.m_undoCount == 0) {
    return;
  }
  static_cast<PositionState&>(pos) = pos.m_undos[--pos.m_undoCount].state;
}
