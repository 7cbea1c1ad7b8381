/*
 * Builds the engine tables, then a Search whose hash table is sized to tableMegabytes.
 */
#include "SearchSetup.h"

#include "stilb/enginetables.h"

std::unique_ptr<Search> NewBenchSearch(double tableMegabytes) {
  BuildEngineTables();
  auto search = std::make_unique<Search>();
  ResizeHashTable(*search, tableMegabytes);
  return search;
}
