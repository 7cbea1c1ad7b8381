#pragma once

#include <cstdint>

#include "stilb/position.h"

// The pawn structure of a position: built once per pawn configuration and kept in a cache
// that both engine copies share for the whole run (an entry depends on the pawns only).

// One file's rearmost pawns.
struct PawnFile {
  int32_t white;  // row of the white pawn nearest rank 1; 0 when the file has none
  int32_t black;  // row of the black pawn nearest rank 8; 7 when the file has none
};

struct PawnEntry {
  uint32_t key;  // the m_pawnHash it was built for
  // Slot j describes file j - 1: slots 1..8 are files a..h, slots 0 and 9 the imaginary
  // files beyond the edges, which always read as files without pawns.
  PawnFile files[10];
  int32_t score;       // pawn-structure term from White's point of view
  Bitboard passed[2];  // passed pawns of each colour
  // A pawnless position has key 0, like an empty slot: only a built entry counts.
  bool built;
};

inline constexpr int PAWN_CACHE_SIZE = 8192;

extern PawnEntry g_pawnEntries[PAWN_CACHE_SIZE];

// Fills entry for the pawns of pos.
void BuildPawnEntry(PawnEntry& entry, const Position& pos);

// The cached entry of the position's pawns, built first when its slot holds another one.
const PawnEntry& PawnEntryFor(const Position& pos);

// Whether the cache holds the entry of this pawn key (for measuring the hit rate).
bool PawnCacheHolds(uint32_t pawnHash);

// The slot of a file in PawnEntry::files.
inline int PawnFileSlot(int square) {
  return File(square) + 1;
}
