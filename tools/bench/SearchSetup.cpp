#include "SearchSetup.h"

#include "EngineSetup.h"

std::unique_ptr<Search> NewBenchSearch() {
  auto search = std::make_unique<Search>();
  ResizeHashTable(*search, 32);
  return search;
}
