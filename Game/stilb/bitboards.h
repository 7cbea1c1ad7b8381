#pragma once

// Squares, bitboards and the attack tables every other part of the engine asks.
//
// A square is 0..63 with A8 = 0, H8 = 7, A1 = 56, H1 = 63: square = row * 8 + file, row 0
// being rank 8. Square s is bit (63 - s) of a bitboard, so A8 is the most significant bit.
// Walking a bitboard with PopLSB therefore visits its squares from H1 back to A8, and
// that order fixes the order of everything generated from bitboards.

#include <cassert>
#include <cstdint>

using Bitboard = uint64_t;

// clang-format off
enum : int {
  A8, B8, C8, D8, E8, F8, G8, H8,
  A7, B7, C7, D7, E7, F7, G7, H7,
  A6, B6, C6, D6, E6, F6, G6, H6,
  A5, B5, C5, D5, E5, F5, G5, H5,
  A4, B4, C4, D4, E4, F4, G4, H4,
  A3, B3, C3, D3, E3, F3, G3, H3,
  A2, B2, C2, D2, E2, F2, G2, H2,
  A1, B1, C1, D1, E1, F1, G1, H1,
  NF  // no square
};
// clang-format on

enum : int { WHITE = 0, BLACK = 1 };

// Ray directions of BB_DIR, in the table's order.
enum : int {
  DIR_EAST,
  DIR_NORTH_EAST,
  DIR_NORTH,
  DIR_NORTH_WEST,
  DIR_WEST,
  DIR_SOUTH_WEST,
  DIR_SOUTH,
  DIR_SOUTH_EAST
};

inline int Row(int square) {
  return square / 8;
}
inline int File(int square) {
  return square % 8;
}

// Built by BuildAttackTables.
extern Bitboard BB_SINGLE[64];
extern Bitboard BB_DIR[64][8];
extern Bitboard BB_BETWEEN[64][64];
extern Bitboard BB_PAWN_ATTACKS[64][2];
extern Bitboard BB_KNIGHT_ATTACKS[64];
extern Bitboard BB_KING_ATTACKS[64];
extern Bitboard BB_BISHOP_ATTACKS[64];
extern Bitboard BB_ROOK_ATTACKS[64];
extern Bitboard BB_PAWN_SQUARE[64][2];
extern int BISHOP_OFFSET[64];
extern int ROOK_OFFSET[64];
extern Bitboard BISHOP_TABLE[5248];
extern Bitboard ROOK_TABLE[102400];

// Fixed data, valid before BuildAttackTables.
extern const int SQUARE_COLOR[64];  // 0 light (A8, H1), 1 dark (A1, H8)
extern const Bitboard BISHOP_MASK[64];
extern const Bitboard ROOK_MASK[64];
extern const int BISHOP_BITS[64];
extern const int ROOK_BITS[64];
extern const uint64_t BISHOP_MAGIC[64];
extern const uint64_t ROOK_MAGIC[64];

// The square of the least significant set bit, which is the highest-numbered square; bb
// must not be empty. The compiler's count of trailing zeros is one instruction on every
// processor the game runs on.
inline int LSB(Bitboard bb) {
  assert(bb != 0);
  return 63 - __builtin_ctzll(bb);
}

// LSB of bb, and clears that square in bb.
inline int PopLSB(Bitboard& bb) {
  const int square = LSB(bb);
  bb &= bb - 1;
  return square;
}

// The number of set bits. The portable build has no popcount instruction, and the
// library's stand-in is a call per count; this inline sum of bit fields is cheaper.
inline int BitCount(Bitboard bb) {
  bb -= (bb >> 1) & 0x5555555555555555ULL;
  bb = (bb & 0x3333333333333333ULL) + ((bb >> 2) & 0x3333333333333333ULL);
  bb = (bb + (bb >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((bb * 0x0101010101010101ULL) >> 56);
}

inline Bitboard BishopAttacks(int square, Bitboard occupied) {
  const Bitboard relevant = occupied & BISHOP_MASK[square];
  const int index =
      static_cast<int>((relevant * BISHOP_MAGIC[square]) >> (64 - BISHOP_BITS[square]));
  return BISHOP_TABLE[BISHOP_OFFSET[square] + index];
}

inline Bitboard RookAttacks(int square, Bitboard occupied) {
  const Bitboard relevant = occupied & ROOK_MASK[square];
  const int index = static_cast<int>((relevant * ROOK_MAGIC[square]) >> (64 - ROOK_BITS[square]));
  return ROOK_TABLE[ROOK_OFFSET[square] + index];
}

// The queen's attacks.
inline Bitboard SliderAttacksFrom(int square, Bitboard occupied) {
  return BishopAttacks(square, occupied) | RookAttacks(square, occupied);
}

// Builds every table above that is not fixed data. Runs at each engine start; each run
// produces the same contents in the same storage.
void BuildAttackTables();

// Used while the tables are built (and by the tests that check the multipliers).
Bitboard OccupancyFromIndex(Bitboard mask, int index);
Bitboard SlowBishopAttacks(int square, Bitboard occupied);
Bitboard SlowRookAttacks(int square, Bitboard occupied);
