/*
 * Builds the engine's attack tables at start-up: single-square masks, the eight rays, the squares
 * between any two squares, pawn, knight and king targets, pawn-square regions, and the
 * magic-indexed bishop and rook tables. BB_SINGLE must come first, and each square's rays are
 * built before the piece tables that read them. The slider tables are filled last, by running the
 * slow ray walk over every occupancy subset of each square's mask and storing the result at the
 * slot its magic multiply selects.
 */
#include "stilb/bitboards.h"

Bitboard BB_SINGLE[64];
Bitboard BB_DIR[64][8];
Bitboard BB_BETWEEN[64][64];
Bitboard BB_PAWN_ATTACKS[64][2];
Bitboard BB_KNIGHT_ATTACKS[64];
Bitboard BB_KING_ATTACKS[64];
Bitboard BB_BISHOP_ATTACKS[64];
Bitboard BB_ROOK_ATTACKS[64];
Bitboard BB_PAWN_SQUARE[64][2];
int BISHOP_OFFSET[64];
int ROOK_OFFSET[64];
// BuildSliderTable lays out 1 << bits slots per square one after another, and their sum must fit
// within this size.
Bitboard BISHOP_TABLE[5248];
Bitboard ROOK_TABLE[102400];

// clang-format off
const int SQUARE_COLOR[64] = {
    0, 1, 0, 1, 0, 1, 0, 1,
    1, 0, 1, 0, 1, 0, 1, 0,
    0, 1, 0, 1, 0, 1, 0, 1,
    1, 0, 1, 0, 1, 0, 1, 0,
    0, 1, 0, 1, 0, 1, 0, 1,
    1, 0, 1, 0, 1, 0, 1, 0,
    0, 1, 0, 1, 0, 1, 0, 1,
    1, 0, 1, 0, 1, 0, 1, 0};
// clang-format on

namespace {

// Row and file steps of the eight directions, in the order of BB_DIR.
constexpr int DIRECTION_ROW_STEP[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int DIRECTION_FILE_STEP[8] = {1, 1, 0, -1, -1, -1, 0, 1};

// These index BB_DIR directions, so their order fixes only the order of the walk, not its result.
constexpr int BISHOP_DIRECTIONS[4] = {DIR_NORTH_EAST, DIR_NORTH_WEST, DIR_SOUTH_WEST,
                                      DIR_SOUTH_EAST};
constexpr int ROOK_DIRECTIONS[4] = {DIR_EAST, DIR_NORTH, DIR_WEST, DIR_SOUTH};

constexpr int KNIGHT_JUMPS[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2},
                                    {1, -2},  {1, 2},  {2, -1},  {2, 1}};
constexpr int KING_STEPS[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                  {0, 1},   {1, -1}, {1, 0},  {1, 1}};

bool OnBoard(int row, int file) {
  return row >= 0 && row < 8 && file >= 0 && file < 8;
}

// The squares a piece on square sees along four directions, each ray ending at the first
// occupied square (included) or at the edge.
Bitboard SlowSliderAttacks(int square, Bitboard occupied, const int (&directions)[4]) {
  Bitboard attacks = 0;
  for (const int direction : directions) {
    int row = Row(square) + DIRECTION_ROW_STEP[direction];
    int file = File(square) + DIRECTION_FILE_STEP[direction];
    while (OnBoard(row, file)) {
      const Bitboard reached = BB_SINGLE[row * 8 + file];
      attacks |= reached;
      // The first occupied square is kept before the ray stops, so a blocker of either colour is
      // included.
      if (occupied & reached) {
        break;
      }
      row += DIRECTION_ROW_STEP[direction];
      file += DIRECTION_FILE_STEP[direction];
    }
  }
  return attacks;
}

Bitboard StepTargets(int square, const int (&steps)[8][2]) {
  Bitboard targets = 0;
  for (const auto& step : steps) {
    const int row = Row(square) + step[0];
    const int file = File(square) + step[1];
    if (OnBoard(row, file)) {
      targets |= BB_SINGLE[row * 8 + file];
    }
  }
  return targets;
}

void BuildRays(int square) {
  // Square pairs that share no line keep an empty between-set.
  for (Bitboard& between : BB_BETWEEN[square]) {
    between = 0;
  }
  for (int direction = 0; direction < 8; ++direction) {
    Bitboard walked = 0;
    int row = Row(square) + DIRECTION_ROW_STEP[direction];
    int file = File(square) + DIRECTION_FILE_STEP[direction];
    while (OnBoard(row, file)) {
      const int target = row * 8 + file;
      // A target's between-set is the squares strictly between. For A8 to D8 going east, that is
      // B8 and C8.
      BB_BETWEEN[square][target] = walked;
      walked |= BB_SINGLE[target];
      row += DIRECTION_ROW_STEP[direction];
      file += DIRECTION_FILE_STEP[direction];
    }
    // The whole ray runs to the edge, with the origin excluded.
    BB_DIR[square][direction] = walked;
  }
}

// The first square of a ray, or nothing when the ray is empty.
Bitboard FirstOfRay(int square, int direction) {
  const Bitboard ray = BB_DIR[square][direction];
  if (ray == 0) {
    return 0;
  }
  const int row = Row(square) + DIRECTION_ROW_STEP[direction];
  const int file = File(square) + DIRECTION_FILE_STEP[direction];
  return BB_SINGLE[row * 8 + file];
}

Bitboard WidenByOneFile(Bitboard set) {
  // A8 is the most significant bit, so file A is the top bit of each byte and file H the lowest. A
  // right shift moves one file east, and the mask drops squares that wrapped onto the next row.
  constexpr Bitboard FILE_A = 0x8080808080808080ULL;
  constexpr Bitboard FILE_H = 0x0101010101010101ULL;
  return set | ((set >> 1) & ~FILE_A) | ((set << 1) & ~FILE_H);
}

// The pawn, its ray toward promotion, and then the region widened one file each side per step. For
// a white pawn on E4 (row 4), that is E4 to E8 widened four times, which reaches files A to H on
// rows 4 to 0.
Bitboard PawnSquare(int square, int direction, int widenings) {
  Bitboard region = BB_SINGLE[square] | BB_DIR[square][direction];
  for (int i = 0; i < widenings; ++i) {
    region = WidenByOneFile(region);
  }
  return region;
}

void BuildPieceTables(int square) {
  const auto& ray = BB_DIR[square];
  BB_BISHOP_ATTACKS[square] =
      ray[DIR_NORTH_EAST] | ray[DIR_NORTH_WEST] | ray[DIR_SOUTH_WEST] | ray[DIR_SOUTH_EAST];
  BB_ROOK_ATTACKS[square] = ray[DIR_EAST] | ray[DIR_NORTH] | ray[DIR_WEST] | ray[DIR_SOUTH];
  // Each side gets the first square of its two forward diagonals. A pawn on an edge file gets one
  // target, and a pawn on its last row gets none.
  BB_PAWN_ATTACKS[square][WHITE] =
      FirstOfRay(square, DIR_NORTH_EAST) | FirstOfRay(square, DIR_NORTH_WEST);
  BB_PAWN_ATTACKS[square][BLACK] =
      FirstOfRay(square, DIR_SOUTH_EAST) | FirstOfRay(square, DIR_SOUTH_WEST);
  BB_KNIGHT_ATTACKS[square] = StepTargets(square, KNIGHT_JUMPS);
  BB_KING_ATTACKS[square] = StepTargets(square, KING_STEPS);
}

using SlowAttacks = Bitboard (*)(int, Bitboard);

void BuildSliderTable(int* offsets, const int* bits, const Bitboard* masks, const uint64_t* magics,
                      Bitboard* table, SlowAttacks slowAttacks) {
  int offset = 0;
  for (int square = 0; square < 64; ++square) {
    offsets[square] = offset;
    const int subsets = 1 << bits[square];
    for (int j = 0; j < subsets; ++j) {
      const Bitboard occupancy = OccupancyFromIndex(masks[square], j);
      // The magic multiply maps each subset to a slot. When two subsets meet in one slot the later
      // write wins, so the multipliers must give such subsets equal attacks.
      const int index = static_cast<int>((occupancy * magics[square]) >> (64 - bits[square]));
      table[offset + index] = slowAttacks(square, occupancy);
    }
    // Each square's slots follow the previous square's, so the offsets only increase.
    offset += subsets;
  }
}

}  // namespace

Bitboard OccupancyFromIndex(Bitboard mask, int index) {
  Bitboard occupancy = 0;
  // Bit k of index selects the k-th square that PopLSB takes from mask. Index 5 (binary 101) picks
  // the first and third. The loop ends once no higher index bits remain.
  for (int k = 0; mask != 0 && (index >> k) != 0; ++k) {
    const int square = PopLSB(mask);
    if (index & (1 << k)) {
      occupancy |= BB_SINGLE[square];
    }
  }
  return occupancy;
}

Bitboard SlowBishopAttacks(int square, Bitboard occupied) {
  return SlowSliderAttacks(square, occupied, BISHOP_DIRECTIONS);
}

Bitboard SlowRookAttacks(int square, Bitboard occupied) {
  return SlowSliderAttacks(square, occupied, ROOK_DIRECTIONS);
}

void BuildAttackTables() {
  for (int square = 0; square < 64; ++square) {
    // Square 0, A8, is the top bit, and square 63, H1, is bit 0.
    BB_SINGLE[square] = Bitboard{1} << (63 - square);
  }
  for (int square = 0; square < 64; ++square) {
    // BuildRays fills BB_DIR for this square before BuildPieceTables reads it.
    BuildRays(square);
    BuildPieceTables(square);
  }
  for (int square = 0; square < 64; ++square) {
    // A white pawn's region is widened once per row still to go north, and a black pawn's once per
    // row still to go south.
    BB_PAWN_SQUARE[square][WHITE] = PawnSquare(square, DIR_NORTH, Row(square));
    BB_PAWN_SQUARE[square][BLACK] = PawnSquare(square, DIR_SOUTH, 7 - Row(square));
  }
  // The slider tables come last; the slow walks read BB_SINGLE and their own direction steps.
  BuildSliderTable(BISHOP_OFFSET, BISHOP_BITS, BISHOP_MASK, BISHOP_MAGIC, BISHOP_TABLE,
                   SlowBishopAttacks);
  BuildSliderTable(ROOK_OFFSET, ROOK_BITS, ROOK_MASK, ROOK_MAGIC, ROOK_TABLE, SlowRookAttacks);
}
