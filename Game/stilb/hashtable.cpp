#include "stilb/hashtable.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "stilb/search.h"

namespace {

// Scores within this distance of +-CHECKMATE_SCORE are mates.
constexpr int32_t MATE_SCORE_RANGE = 49;
constexpr double BYTES_PER_MEGABYTE = 1048576.0;

bool IsWinningMate(int32_t score) {
  return score >= CHECKMATE_SCORE - MATE_SCORE_RANGE && score <= CHECKMATE_SCORE;
}
bool IsLosingMate(int32_t score) {
  return score >= -CHECKMATE_SCORE && score <= -CHECKMATE_SCORE + MATE_SCORE_RANGE;
}

// The table is read at random, one slot per node: on ordinary pages nearly every probe also
// misses the address translation cache. Where the kernel offers huge pages on request, the
// table asks for them before its pages are first touched; where it does not, the table
// works the same on ordinary pages.
void AskForHugePages(HashEntry* entries, int32_t count) {
  const uintptr_t start = reinterpret_cast<uintptr_t>(entries);
  const uintptr_t end = start + sizeof(HashEntry) * static_cast<size_t>(count);
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t firstWholePage = (start + page - 1) & ~(page - 1);
  if (end > firstWholePage) {
    madvise(reinterpret_cast<void*>(firstWholePage), end - firstWholePage, MADV_HUGEPAGE);
  }
}

// A table this large comes from fresh zeroed pages, which calloc hands out without writing
// to them: the pages are touched first by the search that uses them, on the engine's
// thread, rather than all at once by the screen that starts the engine.
HashEntries AllocateClearedEntries(int32_t count) {
  HashEntries entries = CallocHashEntries(count);
  if (entries) {
    AskForHugePages(entries.get(), count);
  }
  return entries;
}

HashAllocation& Allocation() {
  static HashAllocation allocation;
  return allocation;
}

HashEntries Allocate(int32_t entries) {
  return Allocation() ? Allocation()(entries) : AllocateClearedEntries(entries);
}

double Megabytes(int32_t entries) {
  return static_cast<double>(entries) * HASH_ENTRY_BYTES / BYTES_PER_MEGABYTE;
}

HashEntry* SlotOf(const Search& search) {
  if (search.m_entries <= 0) {
    return nullptr;
  }
  return &search.m_table[search.m_slots.Remainder(FullKey(search.m_pos))];
}

}  // namespace

HashEntries CallocHashEntries(int32_t count) {
  return HashEntries(
      static_cast<HashEntry*>(std::calloc(static_cast<size_t>(count), sizeof(HashEntry))));
}

int32_t HashEntriesForMegabytes(double megabytes) {
  // NaN fails every comparison and lands here too.
  if (!(megabytes * BYTES_PER_MEGABYTE / HASH_ENTRY_BYTES >= 1.0)) {
    return 1;
  }
  if (megabytes > MAX_HASH_MEGABYTES) {
    megabytes = MAX_HASH_MEGABYTES;
  }
  return static_cast<int32_t>(megabytes * BYTES_PER_MEGABYTE / HASH_ENTRY_BYTES);
}

void ResizeHashTable(Search& search, double megabytes) {
  // The old table goes first, so that two never live at once.
  search.m_table.reset();
  search.m_entries = 0;
  int32_t entries = HashEntriesForMegabytes(megabytes);
  while (true) {
    search.m_table = Allocate(entries);
    if (search.m_table) {
      break;
    }
    if (entries == 1) {
      std::printf("main hash: cannot allocate a single entry; searching without a table\n");
      return;
    }
    std::printf("main hash: cannot allocate %d entries (%f MB), trying half\n", entries,
                Megabytes(entries));
    entries /= 2;
  }
  search.m_entries = entries;
  search.m_slots = SlotDivisor(static_cast<uint32_t>(entries));
  std::printf("main hash: %8ld nodes = ", static_cast<long>(entries));
  std::printf("%f MB\n", Megabytes(entries));
}

const HashEntry* ProbeHashTable(const Search& search) {
  const HashEntry* slot = SlotOf(search);
  if (slot == nullptr || slot->Bound() == 0 || slot->Key() != FullKey(search.m_pos)) {
    return nullptr;
  }
  return slot;
}

void StoreHashEntry(Search& search, Move move, int32_t depth, int32_t score, uint8_t type,
                    int32_t ply) {
  HashEntry* slot = SlotOf(search);
  if (slot == nullptr) {
    return;
  }
  // A deeper result of this search keeps its slot, whatever position it belongs to.
  if (slot->Bound() != 0 && slot->depth >= depth && slot->Age() == search.m_age) {
    return;
  }
  const uint64_t key = FullKey(search.m_pos);
  slot->depth = static_cast<int8_t>(depth);
  slot->score = ScoreToHashTable(score, ply);
  slot->keyLow = static_cast<uint32_t>(key);
  slot->keyHigh = static_cast<uint32_t>(key >> 32);
  slot->move = move;
  slot->flags = static_cast<uint8_t>(type | search.m_age);
}

void AdvanceHashAge(Search& search) {
  search.m_age = static_cast<uint8_t>((search.m_age + 1) & 15);
}

int32_t ScoreToHashTable(int32_t score, int32_t ply) {
  if (IsWinningMate(score)) {
    return score + ply;
  }
  if (IsLosingMate(score)) {
    return score - ply;
  }
  return score;
}

int32_t ScoreFromHashTable(int32_t score, int32_t ply) {
  if (IsWinningMate(score)) {
    return score - ply;
  }
  if (IsLosingMate(score)) {
    return score + ply;
  }
  return score;
}

HashAllocation ReplaceHashAllocation(HashAllocation allocation) {
  return std::exchange(Allocation(), std::move(allocation));
}
