#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "stilb/keysort.h"

namespace {

struct Keyed {
  uint64_t key;
  uint32_t order;
  bool operator==(const Keyed&) const = default;
};

// Whatever the keys, the result is that of a stable sort: equal keys keep their order.
TEST(KeySort, SortsLikeAStableSortWhateverTheKeys) {
  std::mt19937_64 random(20261213);
  const struct {
    const char* shape;
    uint64_t (*key)(std::mt19937_64&);
  } shapes[] = {
      {"hashes", [](std::mt19937_64& r) -> uint64_t { return r(); }},
      {"a few hashes again and again",
       [](std::mt19937_64& r) -> uint64_t { return 0x9E3779B97F4A7C15ULL * (r() % 7); }},
      {"alike in their top bits",
       [](std::mt19937_64& r) -> uint64_t { return (uint64_t{0xABCD} << 48) | (r() % 5000); }},
      {"small numbers", [](std::mt19937_64& r) -> uint64_t { return r() % 100; }},
  };
  for (const auto& shape : shapes) {
    for (const size_t size : {0, 1, 2, 3, 32, 33, 1000, 70000}) {
      std::vector<Keyed> items;
      for (size_t i = 0; i < size; ++i) {
        items.push_back({shape.key(random), static_cast<uint32_t>(i)});
      }
      std::vector<Keyed> expected = items;
      std::stable_sort(expected.begin(), expected.end(),
                       [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
      SortByKey(items, [](const Keyed& item) { return item.key; });
      EXPECT_TRUE(items == expected) << shape.shape << ", " << size << " items";
    }
  }
}

// A book that is full, or nearly, adds each further move's key as a batch of its own: the
// buckets set up for a batch must grow with it, not cost as much as for a whole book every
// time. A large batch still gets about one bucket per item, up to 2^16.
TEST(KeySort, BucketsGrowWithTheItemsUpToTwoToTheSixteen) {
  const struct {
    size_t items;
    size_t fewestBuckets;
  } cases[] = {
      {0, 1}, {1, 1}, {2, 2}, {3, 2}, {100, 64}, {65535, 32768}, {65536, 65536}, {1 << 20, 65536},
  };
  for (const auto& c : cases) {
    const size_t buckets = size_t{1} << KeySortBucketBits(c.items);
    EXPECT_LE(buckets, std::max<size_t>(c.items, 1)) << c.items << " items";
    EXPECT_GE(buckets, c.fewestBuckets) << c.items << " items";
    EXPECT_LE(buckets, size_t{65536}) << c.items << " items";
  }
}

}  // namespace
