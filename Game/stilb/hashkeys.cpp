/*
 * Fills the Zobrist tables from a linear congruential generator. BuildHashKeys reseeds to 42
 * first, so the keys come out the same on every run. Any other caller of NextRandom32 advances the
 * shared state.
 */
#include "stilb/hashkeys.h"

#include "stilb/position.h"

uint64_t g_pieceKeys[64][KEY_ROW];
uint32_t g_pawnKeys[64][KEY_ROW];
uint64_t g_sideKeys[2];
uint32_t g_randomState = 42;

void SeedRandom(uint32_t seed) {
  g_randomState = seed;
}

uint32_t NextRandom32() {
  // Unsigned arithmetic wraps modulo 2^32.
  g_randomState = g_randomState * 1664525u + 1013904223u;
  return g_randomState;
}

// Five draws, of which the first is shifted out entirely; the state still advances by five.
uint64_t NextRandom64() {
  uint64_t value = NextRandom32();
  for (int i = 0; i < 4; ++i) {
    value = (value << 16) ^ NextRandom32();
  }
  return value;
}

void BuildHashKeys() {
  SeedRandom(42);
  for (int square = 0; square < 64; ++square) {
    for (int piece = 0; piece < 14; ++piece) {
      g_pieceKeys[square][piece] = NextRandom64();
      // Only pawn codes draw here, so IsPawn decides the draw order.
      g_pawnKeys[square][piece] = IsPawn(piece) ? NextRandom32() : 0;
    }
  }
  g_sideKeys[WHITE] = 0;
  g_sideKeys[BLACK] = NextRandom64();
}
