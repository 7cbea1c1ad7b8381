#include "stilb/drivers/EngineDriver.h"

#include <cstdio>

#include "stilb/drivers/EngineCopy.h"
#include "stilb/drivers/GameEngineDriver.h"
#include "stilb/enginesettings.h"
#include "stilb/gameresult.h"
#include "stilb/notation.h"
#include "stilb/think.h"

Position g_hintPos;
bool g_hintSmallDevice = false;
EngineDriver g_engineDriver(g_hintPos);

namespace {

// Two squares of a file letter and a rank digit each.
constexpr size_t kSquaresLength = 4;

// Promotion letters by the saved game's piece number (2 queen, 3 rook, 4 knight, 5 bishop).
constexpr char kPromotionLetters[] = "qrnb";
constexpr int kFirstPromotionPiece = 2;
constexpr int kLastPromotionPiece = 5;

// The engine's move text of a saved move: the two squares of its first four characters
// (only the king's move of a castling) and the promotion letter. Empty when the squares
// are not squares, so that it names no move.
std::string EngineMoveText(const UndoEntry& entry, bool playerW) {
  const std::string flipped = FlipMove(playerW, entry.hod);
  if (flipped.size() < kSquaresLength || TextToSquare(flipped.substr(0, 2)) == NF ||
      TextToSquare(flipped.substr(2, 2)) == NF) {
    return {};
  }
  std::string text = flipped.substr(0, kSquaresLength);
  if (entry.queen >= kFirstPromotionPiece && entry.queen <= kLastPromotionPiece) {
    text += kPromotionLetters[entry.queen - kFirstPromotionPiece];
  }
  return text;
}

}  // namespace

void InitEngineFromIni(EngineDriver& driver) {
  RestartHintCopy(driver, RestartSharedHintTables(driver));
}

IniMap RestartSharedHintTables(EngineDriver& driver) {
  IniMap settings = ReadEngineSettings();
  RebuildSharedEngineTables();
  ApplyHintEngineSettings(settings, driver.search);
  return settings;
}

void RestartHintCopy(EngineDriver& driver, const IniMap& settings) {
  ResetEngineCopy(driver.search, driver.position, settings, g_hintSmallDevice);
}

std::string SearchHint(EngineDriver& driver, const IniMap& settings,
                       const std::vector<UndoEntry>& moves, bool playerW) {
  RestartHintCopy(driver, settings);
  ReplayGameMoves(driver, moves, playerW);
  std::string answer;
  ParseGoAndThink(answer, driver);
  return answer;
}

void ReplayGameMoves(EngineDriver& driver, const std::vector<UndoEntry>& moves, bool playerW) {
  for (const UndoEntry& entry : moves) {
    ApplyEngineMoveText(driver, EngineMoveText(entry, playerW));
  }
}

int ApplyEngineMoveText(EngineDriver& driver, const std::string& text) {
  std::string notation;
  if (!MakeTextMove(driver.position, text, notation)) {
    return 0;
  }
  CheckAfterEngineMove(driver);
  std::printf("notation ai: %s\n", notation.c_str());
  return 1;
}

void CheckAfterEngineMove(EngineDriver& driver) {
  if (!HasLegalMove(driver.position)) {
    std::printf("\nMate!!!\n");
  }
}

void ParseGoAndThink(std::string& text, EngineDriver& driver) {
  ReadOpeningBook();
  std::string notation;
  ThinkBestMove(text, driver.search, driver.position, notation);
}
