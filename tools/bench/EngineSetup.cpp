#include "EngineSetup.h"

#include <cstdio>

#include "stilb/fen.h"

namespace {

void BuildTablesOnce() {
  static const bool built = [] {
    BuildAttackTables();
    BuildHashKeys();
    return true;
  }();
  (void)built;
}

}  // namespace

bool ReadBenchPosition(Position& pos, const std::string& text) {
  BuildTablesOnce();
  const std::string fen = text == "startpos" ? std::string(START_POSITION_TEXT) : text;
  if (!PositionFromFen(pos, fen)) {
    std::fprintf(stderr, "bench: position text refused: '%s'\n", fen.c_str());
    return false;
  }
  return true;
}
