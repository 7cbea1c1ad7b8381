#include "stilb/material.h"

namespace {

bool IsOneOf(int square, int a, int b, int c, int d) {
  return square == a || square == b || square == c || square == d;
}

// White's lone bishop and rook pawn against the bare black king standing in the corner the
// bishop cannot drive it from.
bool WhiteHasWrongBishop(const Position& pos) {
  if (pos.m_matIndex[WHITE] != 3 || pos.m_count[BW] != 1 || pos.m_count[PW] != 1 ||
      pos.m_matIndex[BLACK] != 0 || pos.m_count[PB] != 0) {
    return false;
  }
  const int pawn = LSB(pos.m_bits[PW]);
  const int bishop = LSB(pos.m_bits[BW]);
  const int king = pos.m_king[BLACK];
  if (File(pawn) == 0) {
    return SQUARE_COLOR[bishop] == 1 && IsOneOf(king, A8, B8, A7, B7);
  }
  if (File(pawn) == 7) {
    return SQUARE_COLOR[bishop] == 0 && IsOneOf(king, G8, H8, G7, H7);
  }
  return false;
}

bool BlackHasWrongBishop(const Position& pos) {
  if (pos.m_matIndex[BLACK] != 3 || pos.m_count[BB] != 1 || pos.m_count[PB] != 1 ||
      pos.m_matIndex[WHITE] != 0 || pos.m_count[PW] != 0) {
    return false;
  }
  const int pawn = LSB(pos.m_bits[PB]);
  const int bishop = LSB(pos.m_bits[BB]);
  const int king = pos.m_king[WHITE];
  if (File(pawn) == 0) {
    return SQUARE_COLOR[bishop] == 0 && IsOneOf(king, A2, B2, A1, B1);
  }
  if (File(pawn) == 7) {
    return SQUARE_COLOR[bishop] == 1 && IsOneOf(king, G2, H2, G1, H1);
  }
  return false;
}

bool HasOppositeBishopsOnly(const Position& pos) {
  return pos.m_matIndex[WHITE] == 3 && pos.m_matIndex[BLACK] == 3 && pos.m_count[BW] == 1 &&
         pos.m_count[BB] == 1 &&
         SQUARE_COLOR[LSB(pos.m_bits[BW])] != SQUARE_COLOR[LSB(pos.m_bits[BB])];
}

// A lone knight or a lone bishop cannot mate; a pawn or anything more can.
bool CanWin(const Position& pos, int colour) {
  return pos.m_count[PW + colour] > 0 || pos.m_matIndex[colour] > 4;
}

}  // namespace

int ClassifyMaterial(const Position& pos) {
  if (WhiteHasWrongBishop(pos) || BlackHasWrongBishop(pos)) {
    return MATERIAL_WRONG_BISHOP;
  }
  if (HasOppositeBishopsOnly(pos)) {
    return MATERIAL_OPPOSITE_BISHOPS;
  }
  const bool white = CanWin(pos, WHITE);
  const bool black = CanWin(pos, BLACK);
  if (white && black) {
    return MATERIAL_BOTH_CAN_WIN;
  }
  if (white) {
    return MATERIAL_ONLY_WHITE_CAN_WIN;
  }
  return black ? MATERIAL_ONLY_BLACK_CAN_WIN : MATERIAL_NO_WIN;
}
