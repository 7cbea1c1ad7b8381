#pragma once

#include <cstdint>

// The evaluation's constant parameters and the tables derived from them. The parameters
// are constants of the program; BuildEvalTables turns them into the tables that the
// evaluation reads, once, at the first engine start.
struct EvalParams {
  int32_t PawnDoubled = -10;      // each pawn that is not the rearmost of its file
  int32_t PawnIsolated = -10;     // no own pawn on either neighbouring file
  int32_t PawnBackwards = -10;    // every neighbouring own pawn is further advanced
  int32_t PawnCenter = 10;        // scale of PST_PAWN
  int32_t PawnPassedMax = 100;    // passed-pawn bonus on the seventh rank
  int32_t PassedKingDist = 5;     // per square between the enemy king and the stop square
  int32_t PawnPassedSquare = 50;  // passed pawn the enemy king cannot catch, pawn ending
  int32_t KnightMobility = 20;    // scale of KNIGHT_MOBILITY
  int32_t KnightCenter = 10;      // scale of PST_KNIGHT
  int32_t KnightOutpost = 10;     // knight on an outpost defended by an own pawn
  int32_t BishopPair = 50;        // exactly two bishops (part of the material term)
  int32_t BishopCenter = 10;      // scale of PST_BISHOP
  int32_t BishopMobility = 60;    // scale of BISHOP_MOBILITY
  int32_t BishopTrapped = -50;    // bishop shut in on a7, b8, h7 or g8 (mirrored for Black)
  int32_t RookMobility = 40;      // scale of ROOK_MOBILITY
  int32_t Rook7th = 20;           // rook on the seventh rank (second for Black)
  int32_t RookOpen = 10;          // rook on a file without own pawns
  int32_t QueenKingTropism = 60;  // scale of QUEEN_KING_TROPISM
  int32_t KingCenterMid = -40;    // scale of PST_KING_MID
  int32_t KingCenterEnd = 40;     // scale of PST_KING_END
  int32_t KingPawnShield = 100;   // scale of KING_PAWN_SHIELD
};

extern EvalParams g_evalParams;

// Shapes, one value per square from a8 to h1; scaled by the parameters into the tables.
extern const int32_t SHAPE_PAWN[64];
extern const int32_t SHAPE_CENTER[64];
extern const int32_t SHAPE_KING[64];
// Outpost squares for a white knight; Black looks them up through FLIP.
extern const int32_t OUTPOST[64];
// A square's mirror image top to bottom (a8 <-> a1): Black's pieces use White's tables.
extern const int32_t FLIP[64];

// Piece-square tables for White, built from the shapes.
extern int32_t PST_PAWN[64];
extern int32_t PST_KNIGHT[64];
extern int32_t PST_BISHOP[64];
extern int32_t PST_KING_MID[64];
extern int32_t PST_KING_END[64];
// By the number of squares a piece reaches.
extern int32_t KNIGHT_MOBILITY[9];
extern int32_t BISHOP_MOBILITY[14];
extern int32_t ROOK_MOBILITY[15];
// By the distance between a queen and the enemy king.
extern int32_t QUEEN_KING_TROPISM[8];
// By the king's shield points, 0 (pawns unmoved) to 9 (no shield).
extern int32_t KING_PAWN_SHIELD[10];

// Fills the derived tables from g_evalParams.
void BuildEvalTables();
