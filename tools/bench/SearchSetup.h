#pragma once

#include <memory>

#include "stilb/search.h"

// A searcher as the game builds it (the game's 32 MB table), with the evaluation's tables
// built.
std::unique_ptr<Search> NewBenchSearch();
