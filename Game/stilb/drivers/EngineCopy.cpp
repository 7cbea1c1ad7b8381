#include "stilb/drivers/EngineCopy.h"

#include <ctime>
#include <utility>

#include "engine/Paths.h"
#include "stilb/console.h"
#include "stilb/enginesettings.h"
#include "stilb/enginetables.h"
#include "stilb/fen.h"
#include "stilb/hashkeys.h"
#include "stilb/hashtable.h"
#include "stilb/notation.h"

IniMap ReadEngineSettings() {
  return ReadEngineIniFile(ResourcePath());
}

void RestartEngineCopy(Search& search, Position& pos, const IniMap& settings, bool smallDevice) {
  RebuildSharedEngineTables();
  ResetEngineCopy(search, pos, settings, smallDevice);
}

void RebuildSharedEngineTables() {
  PrepareInput();
  // Nothing that the tables are built from changes while the program runs: built again, they
  // would come out the same and cost every new board screen's frame milliseconds.
  BuildEngineTables();
  SeedRandom(static_cast<uint32_t>(std::time(nullptr)));
}

void ResetEngineCopy(Search& search, Position& pos, const IniMap& settings, bool smallDevice) {
  ResizeHashTable(search, HashMegabytesSetting(settings, smallDevice));
  SetStartPosition(pos);
}

bool MakeTextMove(Position& pos, const std::string& text, std::string& notation) {
  const Move move = TextToMove(text, pos);
  if (move == 0) {
    return false;
  }
  // Algebraic notation describes the move from the position before it.
  std::string san = MoveToSanText(move, pos);
  if (!DoMove(pos, move)) {
    return false;
  }
  notation = std::move(san);
  return true;
}
