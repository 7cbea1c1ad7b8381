#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stilb/search.h"
#include "stilb/think.h"

// Builds the tables the search needs, once per test program.
void BuildSearchTablesOnce();

// A searcher with a small table, as the game constructs it otherwise.
std::unique_ptr<Search> NewTestSearch();

// A position read from text; the test fails when the engine refuses it.
std::unique_ptr<Position> SearchTestPosition(const std::string& fen);

// What one search printed and returned.
struct ThinkOutcome {
  std::string moveText;
  std::string san;
  std::string output;
};

ThinkOutcome ThinkToDepth(Search& search, Position& pos, int32_t depth);
ThinkOutcome ThinkAsTheGame(Search& search, Position& pos);

// The console lines of the iterations in output: they start with the depth in three
// columns.
std::vector<std::string> IterationLines(const std::string& output);
