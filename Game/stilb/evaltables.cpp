/*
 * Holds the fixed square shapes and the mirror table, and fills the evaluation's piece-square,
 * mobility, tropism and shield tables by scaling them with g_evalParams. Integer division
 * truncates toward zero, so negative entries round up.
 */
#include "stilb/evaltables.h"

EvalParams g_evalParams;

// clang-format off
const int32_t SHAPE_PAWN[64] = {
  0, 0, 0, 0, 0, 0, 0, 0,
  0, 0, 0, 0, 0, 0, 0, 0,
  0, 0, 0, 2, 2, 0, 0, 0,
  0, 0, 1, 2, 2, 1, 0, 0,
  0, 0, 1, 2, 2, 1, 0, 0,
  0, 0, 1, 1, 1, 1, 0, 0,
  0, 0, 0, 0, 0, 0, 0, 0,
  0, 0, 0, 0, 0, 0, 0, 0,
};

const int32_t SHAPE_CENTER[64] = {
  -3, -2, -1, 0, 0, -1, -2, -3,
  -2, -1,  0, 1, 1,  0, -1, -2,
  -1,  0,  1, 2, 2,  1,  0, -1,
   0,  1,  2, 3, 3,  2,  1,  0,
   0,  1,  2, 3, 3,  2,  1,  0,
  -1,  0,  1, 2, 2,  1,  0, -1,
  -2, -1,  0, 1, 1,  0, -1, -2,
  -3, -2, -1, 0, 0, -1, -2, -3,
};

const int32_t SHAPE_KING[64] = {
  4, 4, 4, 4, 4, 4, 4, 4,
  4, 4, 4, 4, 4, 4, 4, 4,
  4, 4, 4, 4, 4, 4, 4, 4,
  4, 4, 4, 4, 4, 4, 4, 4,
  4, 4, 4, 4, 4, 4, 4, 4,
  4, 4, 4, 4, 4, 4, 4, 4,
  2, 2, 2, 2, 2, 2, 2, 2,
  1, 0, 0, 1, 0, 1, 0, 1,
};

const int32_t OUTPOST[64] = {
  0, 0, 0, 0, 0, 0, 0, 0,
  0, 0, 0, 0, 0, 0, 0, 0,
  0, 0, 0, 1, 1, 0, 0, 0,
  0, 0, 1, 1, 1, 1, 0, 0,
  0, 1, 1, 1, 1, 1, 1, 0,
  0, 0, 0, 0, 0, 0, 0, 0,
  0, 0, 0, 0, 0, 0, 0, 0,
  0, 0, 0, 0, 0, 0, 0, 0,
};

// FLIP[0] is 56, so a8 maps to a1; the table is its own inverse.
const int32_t FLIP[64] = {
  56, 57, 58, 59, 60, 61, 62, 63,
  48, 49, 50, 51, 52, 53, 54, 55,
  40, 41, 42, 43, 44, 45, 46, 47,
  32, 33, 34, 35, 36, 37, 38, 39,
  24, 25, 26, 27, 28, 29, 30, 31,
  16, 17, 18, 19, 20, 21, 22, 23,
   8,  9, 10, 11, 12, 13, 14, 15,
   0,  1,  2,  3,  4,  5,  6,  7,
};
// clang-format on

int32_t PST_PAWN[64];
int32_t PST_KNIGHT[64];
int32_t PST_BISHOP[64];
int32_t PST_KING_MID[64];
int32_t PST_KING_END[64];
int32_t KNIGHT_MOBILITY[9];
int32_t BISHOP_MOBILITY[14];
int32_t ROOK_MOBILITY[15];
int32_t QUEEN_KING_TROPISM[8];
int32_t KING_PAWN_SHIELD[10];

void BuildEvalTables() {
  const EvalParams& p = g_evalParams;
  for (int s = 0; s < 64; ++s) {
    PST_PAWN[s] = SHAPE_PAWN[s] * p.PawnCenter / 2;
    // The extremes of SHAPE_CENTER, -3 and 3, divided by 3 give minus and plus KnightCenter: a
    // knight in the corner gets -10 and one in the centre gets 10.
    PST_KNIGHT[s] = SHAPE_CENTER[s] * p.KnightCenter / 3;
    PST_BISHOP[s] = SHAPE_CENTER[s] * p.BishopCenter / 3;
    // KingCenterMid is negative: a king on a square of shape 4 gets -40, and one on g1 (shape 0)
    // gets nothing.
    PST_KING_MID[s] = SHAPE_KING[s] * p.KingCenterMid / 4;
    PST_KING_END[s] = SHAPE_CENTER[s] * p.KingCenterEnd / 3;
  }
  for (int i = 0; i < 9; ++i) {
    // With KnightMobility 20, four reachable squares score 0, eight score 20 and none scores -20.
    KNIGHT_MOBILITY[i] = p.KnightMobility * (i - 4) / 4;
  }
  for (int i = 0; i < 14; ++i) {
    // Centred on 6.5, so no count scores zero: six squares give -0.5*60/6.5, about -4.6, truncated
    // to -4.
    BISHOP_MOBILITY[i] = static_cast<int32_t>((i - 6.5) * p.BishopMobility / 6.5);
  }
  for (int i = 0; i < 15; ++i) {
    ROOK_MOBILITY[i] = p.RookMobility * (i - 7) / 7;
  }
  for (int d = 0; d < 8; ++d) {
    QUEEN_KING_TROPISM[d] = p.QueenKingTropism * (7 - d) / 7;
  }
  for (int points = 0; points < 10; ++points) {
    // Zero shield points score 0, and nine score minus KingPawnShield, which is -100.
    KING_PAWN_SHIELD[points] = -(points * p.KingPawnShield) / 9;
  }
}
