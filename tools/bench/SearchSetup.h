#pragma once

#include <memory>

#include "stilb/search.h"

// A searcher as the game builds it (the game's 32 MB table unless told otherwise), with the
// evaluation's tables built.
std::unique_ptr<Search> NewBenchSearch(double tableMegabytes = 32);
