#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "stilb/position.h"

// The transposition table: one slot per index, no chaining, never cleared between
// searches; a 4-bit age tells entries of the current search from older ones.

struct Search;

// Bound types, in the high bits of HashEntry::flags.
enum : uint8_t {
  HASH_ALPHA = 0x10,  // the score is an upper bound
  HASH_BETA = 0x20,   // a lower bound
  HASH_EXACT = 0x40,  // exact
};

struct HashEntry {
  int8_t depth;      // remaining depth the score was searched to
  int32_t score;     // mate scores relative to the node
  uint32_t keyLow;   // the position's FullKey, low half
  uint32_t keyHigh;  // and high half
  Move move;         // best move found, 0 when none
  uint8_t flags;     // age in the low four bits, bound type above; 0 for a cleared slot

  uint64_t Key() const { return (uint64_t{keyHigh} << 32) | keyLow; }
  int Age() const { return flags & 15; }
  int Bound() const { return flags & 0xF0; }
};

// Megabytes are counted as entries of this size.
inline constexpr int HASH_ENTRY_BYTES = 24;
static_assert(sizeof(HashEntry) == HASH_ENTRY_BYTES);
// The largest table of one engine copy. The game runs two copies, and Linux grants a large
// allocation that it cannot back, so a failed allocation is no guard: the cap alone keeps a
// settings line from making the game clear gigabytes at every start.
inline constexpr double MAX_HASH_MEGABYTES = 1024.0;

// Frees the search's table and allocates a cleared one of the given size (at least one
// entry, at most MAX_HASH_MEGABYTES); halves the size while the allocation fails. Prints
// the size it got.
void ResizeHashTable(Search& search, double megabytes);

// The number of entries a size in megabytes gives: at least 1, at most the cap.
int32_t HashEntriesForMegabytes(double megabytes);

// The remainder of a key by the number of slots, which is the key's slot, found by
// multiplying with a reciprocal fixed when the table is sized: the search finds a slot at
// every node, and a 64-bit division costs several times the few multiplications. The
// reciprocal has 128 bits, enough for the remainder to be exact for every 64-bit key and
// every divisor below 2^32.
class SlotDivisor {
 public:
  SlotDivisor() = default;
  // The reciprocal of 1 wraps to 0, which gives the right remainder, 0, too.
  explicit SlotDivisor(uint32_t divisor)
      : m_reciprocal(~static_cast<unsigned __int128>(0) / divisor + 1), m_divisor(divisor) {}

  uint64_t Remainder(uint64_t key) const {
    using Wide = unsigned __int128;
    const Wide fraction = m_reciprocal * key;
    const Wide low = static_cast<Wide>(static_cast<uint64_t>(fraction)) * m_divisor;
    const Wide high = static_cast<Wide>(static_cast<uint64_t>(fraction >> 64)) * m_divisor;
    return static_cast<uint64_t>((high + (low >> 64)) >> 64);
  }

 private:
  unsigned __int128 m_reciprocal = 0;
  uint64_t m_divisor = 0;
};

// The entry of the search's position when the slot holds exactly its key; null otherwise.
const HashEntry* ProbeHashTable(const Search& search);

// Writes a node's result into the slot of the search's position, unless the slot holds a
// result of the current search at least as deep. type is HASH_ALPHA, HASH_BETA or
// HASH_EXACT; ply is the node's distance from the root.
void StoreHashEntry(Search& search, Move move, int32_t depth, int32_t score, uint8_t type,
                    int32_t ply);

// Starts a new search: entries written before lose every replacement contest.
void AdvanceHashAge(Search& search);

// Mate scores are held relative to the node, so that the same mate read at another
// distance from the root scores right.
int32_t ScoreToHashTable(int32_t score, int32_t ply);
int32_t ScoreFromHashTable(int32_t score, int32_t ply);

// A table's entries, from calloc: zero bytes are cleared slots.
struct FreeHashEntries {
  void operator()(HashEntry* entries) const { std::free(entries); }
};
using HashEntries = std::unique_ptr<HashEntry[], FreeHashEntries>;
// Cleared entries, or none when the memory cannot be had.
HashEntries CallocHashEntries(int32_t count);

// Replaces the table's allocation (tests refuse sizes to see the halving); an empty
// function restores the real one. Returns the previous replacement.
using HashAllocation = std::function<HashEntries(int32_t entries)>;
HashAllocation ReplaceHashAllocation(HashAllocation allocation);
