#include "stilb/drivers/EngineDriver.h"

#include <cstdint>
#include <cstdio>

#include "stilb/drivers/EngineCopy.h"
#include "stilb/drivers/GameEngineDriver.h"
#include "stilb/evaluation.h"
#include "stilb/gameresult.h"
#include "stilb/notation.h"
#include "stilb/searchparams.h"
#include "stilb/think.h"

Position g_hintPos;
bool g_hintSmallDevice = false;
EngineDriver g_engineDriver(g_hintPos);

namespace {

constexpr double kDefaultHintLimitKnps = 9999.0;

// A setting of the settings file that fills an integer field of a record.
template <typename Record>
struct IntSetting {
  const char* key;
  int32_t Record::*field;
};

constexpr IntSetting<EvalWeights> kEvalWeightSettings[] = {
    {"Material", &EvalWeights::Material},
    {"BoardControl", &EvalWeights::BoardControl},
    {"Mobility", &EvalWeights::Mobility},
    {"PawnStruct", &EvalWeights::PawnStruct},
    {"PawnPassed", &EvalWeights::PawnPassed},
    {"KingSafety", &EvalWeights::KingSafety},
    {"LazyEvalMargin", &EvalWeights::LazyEvalMargin},
    {"DrawScore", &EvalWeights::DrawScore},
};

constexpr IntSetting<SearchParams> kSearchParamSettings[] = {
    {"NullMoveReduction", &SearchParams::NullMoveReduction},
    {"NullMoveMinDepth", &SearchParams::NullMoveMinDepth},
    {"PruningMargin1", &SearchParams::PruningMargin1},
    {"PruningMargin2", &SearchParams::PruningMargin2},
    {"PruningMargin3", &SearchParams::PruningMargin3},
    {"LmrMinDepth", &SearchParams::LmrMinDepth},
    {"LmrMinMoveNumber", &SearchParams::LmrMinMoveNumber},
};

// Writes every field of the table: the file's value, or the built-in one when the file
// lacks the key, so that a key removed from the file takes effect too.
template <typename Record, size_t count>
void ReadIntSettings(const IniMap& settings, const IntSetting<Record> (&table)[count],
                     Record& record) {
  const Record builtIn;
  for (const IntSetting<Record>& setting : table) {
    record.*setting.field = GetIniInt(settings, setting.key, builtIn.*setting.field);
  }
}

// Promotion letters by the saved game's piece number (2 queen, 3 rook, 4 knight, 5 bishop).
// Two squares of a file letter and a rank digit each.
constexpr size_t kSquaresLength = 4;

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
  const IniMap settings = ReadEngineSettings();
  RestartEngineCopy(driver.search, driver.position, settings, g_hintSmallDevice);
  driver.search.LimitKnps = GetIniDouble(settings, "LimitKnps", kDefaultHintLimitKnps);
  ReadIntSettings(settings, kEvalWeightSettings, g_evalWeights);
  ReadIntSettings(settings, kSearchParamSettings, g_searchParams);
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
  std::string notation;
  ThinkBestMove(text, driver.search, driver.position, notation);
}
