/*
 * Tests the transposition table kept in a Search. An entry is stored and probed by the position's
 * full key in slot key % m_entries. Replacement is decided by search age and depth, and mate
 * scores are shifted by ply on their way in and out. Sizes are turned from megabytes into entry
 * counts, and a failed allocation is retried at half the size. The tests swap the allocator
 * through ReplaceHashAllocation, so each fixture test resets it in TearDown. AdvanceHashAge and
 * DoMove/UndoMove drive the age and the key between stores and probes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/TemporaryFolder.h"
#include "stilb/enginesettings.h"
#include "stilb/fen.h"
#include "stilb/hashtable.h"
#include "stilb/notation.h"
#include "stilb/search.h"

namespace {

class HashTable : public ::testing::Test {
 protected:
  // Each test starts from the start position with fresh engine tables, so the key of the first
  // store is always the same.
  void SetUp() override {
    BuildEngineTables();
    search = std::make_unique<Search>();
    SetStartPosition(search->m_pos);
  }
  // Hands nullptr back to ReplaceHashAllocation after every test, so an allocator installed by one
  // test is not left for the next.
  void TearDown() override { ReplaceHashAllocation(nullptr); }

  void Play(const char* move) {
    ASSERT_EQ(DoMove(search->m_pos, TextToMove(move, search->m_pos)), 1) << move;
  }

  std::unique_ptr<Search> search;
};

TEST_F(HashTable, StoresAndProbesByTheFullKey) {
  // 0.001 MB is about 1048 bytes, which here makes a table of 43 entries, small enough to force
  // collisions.
  ResizeHashTable(*search, 0.001);
  EXPECT_EQ(search->m_entries, 43);
  EXPECT_EQ(ProbeHashTable(*search), nullptr) << "a cleared table matches nothing";

  const Move move = TextToMove("e2e4", search->m_pos);
  // The arguments are move, depth 7, score 35, bound and ply 0. At ply 0 the score is stored
  // unchanged.
  StoreHashEntry(*search, move, 7, 35, HASH_EXACT, 0);
  const HashEntry* entry = ProbeHashTable(*search);
  ASSERT_NE(entry, nullptr);
  // The entry keeps the whole key, so a probe can tell this position from another one landing in
  // the same slot.
  EXPECT_EQ(entry->Key(), FullKey(search->m_pos));
  EXPECT_EQ(entry->move, move);
  EXPECT_EQ(entry->depth, 7);
  EXPECT_EQ(entry->score, 35);
  EXPECT_EQ(entry->Bound(), HASH_EXACT);
  EXPECT_EQ(entry->Age(), search->m_age);

  // After e2e4 the key differs, so the probe misses. UndoMove restores the key and the entry is
  // found again.
  Play("e2e4");
  EXPECT_EQ(ProbeHashTable(*search), nullptr);
  UndoMove(search->m_pos);
  EXPECT_NE(ProbeHashTable(*search), nullptr);
}

TEST_F(HashTable, SizeDecidesTheSlotByModulo) {
  ResizeHashTable(*search, 0.001);
  StoreHashEntry(*search, 0, 1, 0, HASH_ALPHA, 0);
  const uint64_t key = FullKey(search->m_pos);
  // With 43 entries the slot index is the key modulo 43, which SlotDivisor has to reproduce.
  const HashEntry& slot = search->m_table[key % 43];
  EXPECT_EQ(slot.Key(), key);
}

// The multiplication must give the division's remainder for every key, or positions move
// to other slots: divisors of every size the table takes (one entry, powers of two, the
// game's sizes, the largest), keys at the ends of the range and keys of every bit pattern.
TEST(SlotDivisorTest, RemainderEqualsTheDivisionsForEveryKeyAndSize) {
  // These are one entry, powers of two, entry counts the size rules produce, a prime near 2^32 and
  // the largest 32-bit value.
  const uint32_t divisors[] = {1,        2,        3,           7,           43,
                               4096,     43690,    87381,       1398101,     2796202,
                               44739242, 1u << 31, 2147483647u, 4294967291u, 4294967295u};
  std::vector<uint64_t> keys = {0,
                                1,
                                2,
                                42,
                                UINT32_MAX,
                                uint64_t{UINT32_MAX} + 1,
                                UINT64_MAX,
                                UINT64_MAX - 1,
                                uint64_t{1} << 63};
  // A xorshift sequence with shifts 13, 7 and 17 adds 2000 reproducible keys with mixed high and
  // low bits.
  uint64_t random = 0x9E3779B97F4A7C15ULL;
  for (int i = 0; i < 2000; ++i) {
    random ^= random << 13;
    random ^= random >> 7;
    random ^= random << 17;
    keys.push_back(random);
  }
  for (const uint32_t divisor : divisors) {
    const SlotDivisor slots(divisor);
    // These are the keys just around the divisor, around its square, and at and below the largest
    // multiple of the divisor that fits in 64 bits.
    std::vector<uint64_t> edges = {uint64_t{divisor} - 1,
                                   divisor,
                                   uint64_t{divisor} + 1,
                                   uint64_t{divisor} * divisor - 1,
                                   UINT64_MAX - UINT64_MAX % divisor,
                                   UINT64_MAX - UINT64_MAX % divisor - 1};
    for (const std::vector<uint64_t>* set : {&keys, &edges}) {
      for (const uint64_t key : *set) {
        ASSERT_EQ(slots.Remainder(key), key % divisor) << key << " % " << divisor;
      }
    }
  }
}

TEST_F(HashTable, DeeperEntryOfTheCurrentSearchKeepsItsSlot) {
  ResizeHashTable(*search, 0);  // one entry: every position shares slot 0
  ASSERT_EQ(search->m_entries, 1);
  // Gives the stored start-position entry the current age, so only a strictly greater depth may
  // replace it.
  AdvanceHashAge(*search);
  StoreHashEntry(*search, 0, 5, 10, HASH_BETA, 0);  // the start position
  Play("g1f3");
  // The probe misses because the slot still holds the start position's key, not because the store
  // was dropped silently.
  StoreHashEntry(*search, 0, 3, 20, HASH_BETA, 0);
  EXPECT_EQ(ProbeHashTable(*search), nullptr) << "shallower: refused";
  StoreHashEntry(*search, 0, 5, 20, HASH_BETA, 0);
  EXPECT_EQ(ProbeHashTable(*search), nullptr) << "as deep: refused";
  StoreHashEntry(*search, 0, 6, 20, HASH_BETA, 0);
  ASSERT_NE(ProbeHashTable(*search), nullptr) << "deeper: replaces";
  EXPECT_EQ(ProbeHashTable(*search)->score, 20);

  // In the next search the old entry loses to any depth.
  AdvanceHashAge(*search);
  UndoMove(search->m_pos);
  // After one more age step the depth-5 entry is old, so even a depth-1 store takes its slot.
  StoreHashEntry(*search, 0, 1, 30, HASH_ALPHA, 0);
  ASSERT_NE(ProbeHashTable(*search), nullptr);
  EXPECT_EQ(ProbeHashTable(*search)->depth, 1);
}

TEST_F(HashTable, AgeWrapsAfterSixteenSearches) {
  ResizeHashTable(*search, 0);
  StoreHashEntry(*search, 0, 9, 0, HASH_EXACT, 0);
  // Sixteen steps bring m_age back to 0. The depth-9 entry stored at age 0 then counts as current
  // again.
  for (int i = 0; i < 16; ++i) {
    AdvanceHashAge(*search);
  }
  EXPECT_EQ(search->m_age, 0);
  Play("e2e4");
  StoreHashEntry(*search, 0, 2, 0, HASH_EXACT, 0);
  // The depth-2 store loses to the depth-9 entry, so the slot keeps the start position and e2e4's
  // key misses.
  EXPECT_EQ(ProbeHashTable(*search), nullptr) << "16 searches old counts as current again";
}

TEST_F(HashTable, ProbeIgnoresADeeperEntryOfAnotherPosition) {
  ResizeHashTable(*search, 0);
  StoreHashEntry(*search, 0, 40, 0, HASH_EXACT, 0);
  Play("d2d4");
  // The slot holds a depth-40 entry of another key, and the probe reports no match rather than
  // returning it.
  EXPECT_EQ(ProbeHashTable(*search), nullptr);
}

TEST(HashTableScores, MateScoresAreHeldRelativeToTheNode) {
  const struct {
    int32_t score;
    int32_t ply;
    int32_t stored;
  } cases[] = {
      {32760, 5, 32765},   {-32760, 5, -32765}, {32719, 4, 32723},   {-32719, 4, -32723},
      {32768, 0, 32768},   {32718, 5, 32718},   {-32718, 5, -32718}, {0, 9, 0},
      {-32768, 0, -32768}, {1200, 3, 1200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScoreToHashTable(c.score, c.ply), c.stored) << c.score << " at ply " << c.ply;
    EXPECT_EQ(ScoreFromHashTable(c.stored, c.ply), c.score) << c.score << " at ply " << c.ply;
  }
  // A mate found at ply 5 and read at ply 3 is two plies nearer.
  EXPECT_EQ(ScoreFromHashTable(ScoreToHashTable(32760, 5), 3), 32762);
  EXPECT_EQ(ScoreFromHashTable(ScoreToHashTable(-32760, 5), 3), -32762);
}

TEST_F(HashTable, StoreAdjustsMateScoresByPly) {
  ResizeHashTable(*search, 0.001);
  // Shows that StoreHashEntry itself applies the ply shift: 32760 at ply 5 is found as 32765.
  StoreHashEntry(*search, 0, 3, 32760, HASH_EXACT, 5);
  ASSERT_NE(ProbeHashTable(*search), nullptr);
  EXPECT_EQ(ProbeHashTable(*search)->score, 32765);
}

TEST(HashTableSize, MegabytesToEntries) {
  const struct {
    double megabytes;
    int32_t entries;
  } cases[] = {
      {32, 1398101},
      {16, 699050},
      {8, 349525},
      {0, 1},
      {-5, 1},
      {0.00001, 1},
      {std::nan(""), 1},
      {-std::numeric_limits<double>::infinity(), 1},
      {1024, 44739242},
      {1024.5, 44739242},
      {4096, 44739242},
      {1e12, 44739242},
      {std::numeric_limits<double>::max(), 44739242},
      {std::numeric_limits<double>::infinity(), 44739242},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HashEntriesForMegabytes(c.megabytes), c.entries) << c.megabytes << " MB";
  }
}

TEST_F(HashTable, FailedAllocationHalvesAndRetries) {
  ResizeHashTable(*search, 0.001);
  std::vector<int32_t> requests;
  // This allocator fails every request above 100000 entries, so ResizeHashTable has to keep
  // halving.
  ReplaceHashAllocation([&](int32_t entries) -> HashEntries {
    // The old table is gone before a new one is asked for.
    EXPECT_EQ(search->m_table, nullptr);
    EXPECT_EQ(search->m_entries, 0);
    requests.push_back(entries);
    if (entries > 100000) {
      return nullptr;
    }
    return CallocHashEntries(entries);
  });
  ResizeHashTable(*search, 1e12);
  ASSERT_GE(requests.size(), 2u);
  // The requests run 44739242, 22369621, 11184810, 5592405, 2796202, 1398101, 699050, 349525,
  // 174762, 87381. The last one is the first at or below 100000 and succeeds.
  EXPECT_EQ(requests.front(), 44739242);
  for (size_t i = 1; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i], requests[i - 1] / 2);
  }
  EXPECT_EQ(requests.back(), 87381);
  EXPECT_EQ(search->m_entries, 87381);
  ASSERT_NE(search->m_table, nullptr);
  StoreHashEntry(*search, 0, 1, 5, HASH_EXACT, 0);
  EXPECT_NE(ProbeHashTable(*search), nullptr);
}

// A settings line longer than a read splits, and its tail counts as a line of its own, so a
// careless edit can set "HashMB" by accident; the cap keeps that to 1024 MB per engine copy.
TEST_F(HashTable, AnOverlongSettingsLineAsksForNoMoreThanTheCap) {
  const TemporaryFolder folder;
  // "Comment=" and 247 x's are 255 characters, one read's worth. "HashMB=8000000" is then read as
  // a line of its own.
  const std::string line = "Comment=" + std::string(247, 'x') + "HashMB=8000000\n";
  const IniMap settings = ReadIniFile(folder.Write("Stilb.ini", line));
  ASSERT_EQ(settings.count("HashMB"), 1u);
  std::vector<int32_t> requests;
  // Only the request is of interest: the test allocates no gigabyte.
  ReplaceHashAllocation([&](int32_t entries) -> HashEntries {
    requests.push_back(entries);
    // Any request above 1000 entries fails, so only small tables are ever allocated. The first
    // request still shows the capped size.
    return entries > 1000 ? nullptr : CallocHashEntries(entries);
  });
  ResizeHashTable(*search, HashMegabytesSetting(settings, false));
  ASSERT_FALSE(requests.empty());
  // The first request may not exceed 1024 MB, however large the setting.
  EXPECT_LE(static_cast<double>(requests.front()) * HASH_ENTRY_BYTES, 1024.0 * 1048576.0);
}

TEST_F(HashTable, NoTableMatchesNothingAndStoresNothing) {
  // An allocator that always returns an empty table leaves m_entries at 0.
  ReplaceHashAllocation([](int32_t) { return HashEntries(); });
  ResizeHashTable(*search, 1);
  EXPECT_EQ(search->m_entries, 0);
  StoreHashEntry(*search, 0, 1, 5, HASH_EXACT, 0);
  EXPECT_EQ(ProbeHashTable(*search), nullptr);
  // A Search that was never resized also probes to nullptr.
  const Search fresh;
  EXPECT_EQ(ProbeHashTable(fresh), nullptr);
}

}  // namespace
