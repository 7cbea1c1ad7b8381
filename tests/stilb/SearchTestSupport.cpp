/*
 * Builds searchers for the tests and runs searches with their console output captured.
 * NewTestSearch builds the engine tables and a table sized 1. ThinkToDepth and ThinkAsTheGame
 * return what the search printed and played. IterationLines keeps the output lines that report an
 * iteration.
 */
#include "SearchTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "KnowledgeTestSupport.h"
#include "StdioRedirect.h"

std::unique_ptr<Search> NewTestSearch() {
  BuildEngineTables();
  auto search = std::make_unique<Search>();
  CaptureStdout([&] { ResizeHashTable(*search, 1); });
  return search;
}

ThinkOutcome ThinkToDepth(Search& search, Position& pos, int32_t depth) {
  const NullStdin noCommands;
  ThinkOutcome outcome;
  SearchLimits limits;
  limits.depth = depth;
  outcome.output =
      CaptureStdout([&] { ThinkWithLimits(outcome.moveText, search, pos, outcome.san, limits); });
  return outcome;
}

ThinkOutcome ThinkAsTheGame(Search& search, Position& pos) {
  ThinkOutcome outcome;
  outcome.output =
      CaptureStdout([&] { ThinkBestMove(outcome.moveText, search, pos, outcome.san); });
  return outcome;
}

std::vector<std::string> IterationLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream stream(output);
  for (std::string line; std::getline(stream, line);) {
    // Accepts " 12 ..." or "  5 ...": a blank, any character, a digit, then a blank, so depths of
    // one or two digits pass.
    if (line.size() > 3 && line[0] == ' ' && line[2] >= '0' && line[2] <= '9' && line[3] == ' ') {
      lines.push_back(line);
    }
  }
  return lines;
}
