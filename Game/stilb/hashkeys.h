#pragma once

// Zobrist keys and the engine's own random generator. The keys must come out bit for bit
// the same on every run: the opening book file stores keys built from them.

#include <cstdint>

// By square and piece code. A square's row has room for 16 codes, two of them unused, so
// that finding a key takes a shift instead of a multiplication.
inline constexpr int KEY_ROW = 16;
extern uint64_t g_pieceKeys[64][KEY_ROW];
extern uint32_t g_pawnKeys[64][KEY_ROW];  // non-zero for pawns only
extern uint64_t g_sideKeys[2];       // [WHITE] is 0
extern uint32_t g_randomState;

// Fills the three key tables from the generator seeded with 42.
void BuildHashKeys();

void SeedRandom(uint32_t seed);
uint32_t NextRandom32();
uint64_t NextRandom64();
