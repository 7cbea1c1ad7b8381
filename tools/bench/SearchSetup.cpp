#include "SearchSetup.h"

#include "stilb/enginetables.h"

std::unique_ptr<Search> NewBenchSearch() {
  BuildEngineTables();
  auto search = std::make_unique<Search>();
  ResizeHashTable(*search, 32);
  return search;
}
