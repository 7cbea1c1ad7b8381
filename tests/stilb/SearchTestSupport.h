#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stilb/search.h"
#include "stilb/think.h"

// A searcher with a small table, as the game constructs it otherwise, with every table of
// the engine built.
std::unique_ptr<Search> NewTestSearch();

// What one search printed and returned.
struct ThinkOutcome {
  std::string moveText;
  std::string san;
  std::string output;
};

// A search to a fixed depth (ThinkWithLimits), with nothing on standard input.
ThinkOutcome ThinkToDepth(Search& search, Position& pos, int32_t depth);
// ThinkBestMove, reading whatever standard input holds.
ThinkOutcome ThinkAsTheGame(Search& search, Position& pos);

// The console lines of the iterations in output: they start with the depth in three
// columns.
std::vector<std::string> IterationLines(const std::string& output);
