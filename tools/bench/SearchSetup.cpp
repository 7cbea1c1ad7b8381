#include "SearchSetup.h"

#include "stilb/evaltables.h"

std::unique_ptr<Search> NewBenchSearch() {
  static const bool built = [] {
    BuildEvalTables();
    return true;
  }();
  (void)built;
  auto search = std::make_unique<Search>();
  ResizeHashTable(*search, 32);
  return search;
}
