#include "stilb/material.h"

namespace {

// A lone bishop and rook pawn cannot win against the bare king standing in the corner of
// the pawn's promotion square when the bishop does not control that square.
struct WrongBishopRule {
  int colour;    // of the bishop and pawn
  int pawnFile;  // 0 file a, 7 file h
  int bishopSquareColour;
  int corner[4];  // where the defending king holds the draw
};

constexpr WrongBishopRule WRONG_BISHOP_RULES[4] = {{WHITE, 0, 1, {A8, B8, A7, B7}},
                                                   {WHITE, 7, 0, {G8, H8, G7, H7}},
                                                   {BLACK, 0, 0, {A2, B2, A1, B1}},
                                                   {BLACK, 7, 1, {G2, H2, G1, H1}}};

bool HasWrongBishop(const Position& pos, int colour) {
  const int defender = colour ^ 1;
  if (pos.m_matIndex[colour] != 3 || pos.m_count[BW + colour] != 1 ||
      pos.m_count[PW + colour] != 1 || pos.m_matIndex[defender] != 0 ||
      pos.m_count[PW + defender] != 0) {
    return false;
  }
  const int pawnFile = File(LSB(pos.m_bits[PW + colour]));
  const int bishopSquareColour = SQUARE_COLOR[LSB(pos.m_bits[BW + colour])];
  const int king = pos.m_king[defender];
  for (const WrongBishopRule& rule : WRONG_BISHOP_RULES) {
    if (rule.colour != colour || rule.pawnFile != pawnFile ||
        rule.bishopSquareColour != bishopSquareColour) {
      continue;
    }
    for (const int square : rule.corner) {
      if (square == king) {
        return true;
      }
    }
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
  if (HasWrongBishop(pos, WHITE) || HasWrongBishop(pos, BLACK)) {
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
