#pragma once

// Zobrist keys and the engine's own random generator. The keys must come out bit for bit
// the same on every run: the opening book file stores keys built from them.

#include <cstdint>

extern uint64_t g_pieceKeys[64][14];
extern uint32_t g_pawnKeys[64][14];  // non-zero for pawns only
extern uint64_t g_sideKeys[2];       // [WHITE] is 0
extern uint32_t g_randomState;

// Fills the three key tables from the generator seeded with 42.
void BuildHashKeys();

void SeedRandom(uint32_t seed);
uint32_t NextRandom32();
uint64_t NextRandom64();
