/*
 * Reads command arguments for the bench commands. A position text becomes a Position once the
 * engine tables are built, with "startpos" standing for the start text. A depth is read with
 * strtol and kept only from 1 to 20.
 */
#include "EngineSetup.h"

#include <cstdio>
#include <cstdlib>

#include "stilb/enginetables.h"
#include "stilb/fen.h"

bool ReadBenchPosition(Position& pos, const std::string& text) {
  BuildEngineTables();
  const std::string fen = text == "startpos" ? std::string(START_POSITION_TEXT) : text;
  if (!PositionFromFen(pos, fen)) {
    std::fprintf(stderr, "bench: position text refused: '%s'\n", fen.c_str());
    return false;
  }
  return true;
}

bool ReadBenchDepth(const std::string& text, int& depth) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // A nonzero *end rejects text such as "5x".
  if (text.empty() || *end != '\0' || value < 1 || value > 20) {
    std::fprintf(stderr, "bench: depth must be 1 to 20: '%s'\n", text.c_str());
    return false;
  }
  depth = static_cast<int>(value);
  return true;
}
