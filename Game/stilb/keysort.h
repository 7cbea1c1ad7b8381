#pragma once

// A stable sort of items by a 64-bit hash key, for the opening book's batches of keys and
// records. Any thread; it keeps no state.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The top bits of the key that pick an item's bucket in SortByKey: one bucket for about each
// item, so that setting the buckets up costs no more than the items themselves (a batch of one
// key costs a few steps, not a table for a whole book), and at most 2^16 buckets.
inline int KeySortBucketBits(size_t items) {
  constexpr int kMostBits = 16;
  int bits = 0;
  while (bits < kMostBits && (size_t{2} << bits) <= items) {
    ++bits;
  }
  return bits;
}

// Sorts by keyOf(item), items with equal keys in their order: one pass that spreads them over
// buckets by the top bits of their keys, then a sort of each bucket on its own. Keys are
// hashes, so a bucket holds a few items that sort within the cache, several times faster than
// a sort of the whole; keys alike in those bits cost no more than that sort of the whole.
template <typename Item, typename KeyOf>
void SortByKey(std::vector<Item>& items, KeyOf keyOf) {
  constexpr std::ptrdiff_t kFewItems = 32;
  const auto byKey = [&](const Item& a, const Item& b) { return keyOf(a) < keyOf(b); };
  const auto sortRange = [&](auto first, auto last) {
    if (last - first > kFewItems) {
      std::stable_sort(first, last, byKey);
      return;
    }
    for (auto item = first; item != last; ++item) {  // a few: sorted by insertion
      for (auto at = item; at != first && byKey(*at, *(at - 1)); --at) {
        std::iter_swap(at, at - 1);
      }
    }
  };
  const int bucketBits = KeySortBucketBits(items.size());
  if (bucketBits == 0) {
    sortRange(items.begin(), items.end());
    return;
  }
  const auto bucketOf = [&](const Item& item) { return keyOf(item) >> (64 - bucketBits); };
  std::vector<size_t> starts((size_t{1} << bucketBits) + 1);
  for (const Item& item : items) {
    ++starts[bucketOf(item) + 1];
  }
  for (size_t bucket = 1; bucket < starts.size(); ++bucket) {
    starts[bucket] += starts[bucket - 1];
  }
  std::vector<Item> sorted(items.size());
  std::vector<size_t> next(starts.begin(), starts.end() - 1);
  for (const Item& item : items) {
    sorted[next[bucketOf(item)]++] = item;
  }
  for (size_t bucket = 0; bucket + 1 < starts.size(); ++bucket) {
    sortRange(sorted.begin() + static_cast<std::ptrdiff_t>(starts[bucket]),
              sorted.begin() + static_cast<std::ptrdiff_t>(starts[bucket + 1]));
  }
  items.swap(sorted);
}
