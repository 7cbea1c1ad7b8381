/*
 * Copies settings-file values into the engine: a table size that depends on the device, and, for
 * the hint engine, its node-rate limit plus the evaluation weights and search parameters kept in
 * globals. A key missing from the map gives the built-in value, not whatever an earlier start set.
 */
#include "stilb/enginesettings.h"

#include "stilb/evaluation.h"
#include "stilb/search.h"
#include "stilb/searchparams.h"

namespace {

constexpr double kSmallDeviceHashMegabytes = 16;
constexpr double kHashMegabytes = 32;
constexpr double kHintLimitKnps = 9999;

}  // namespace

// With no "HashMB" key, a small device gets 16 and any other device 32; a key that is present
// overrides both.
double HashMegabytesSetting(const IniMap& map, bool smallDevice) {
  return GetIniDouble(map, "HashMB", smallDevice ? kSmallDeviceHashMegabytes : kHashMegabytes);
}

void ApplyHintEngineSettings(const IniMap& map, Search& hintSearch) {
  hintSearch.LimitKnps = GetIniDouble(map, "LimitKnps", kHintLimitKnps);

  // The defaults come from freshly built structs, so a key removed from the file between two
  // starts brings the built-in weight back instead of keeping the old one.
  const EvalWeights w;
  g_evalWeights.Material = GetIniInt(map, "Material", w.Material);
  g_evalWeights.BoardControl = GetIniInt(map, "BoardControl", w.BoardControl);
  g_evalWeights.Mobility = GetIniInt(map, "Mobility", w.Mobility);
  g_evalWeights.PawnStruct = GetIniInt(map, "PawnStruct", w.PawnStruct);
  g_evalWeights.PawnPassed = GetIniInt(map, "PawnPassed", w.PawnPassed);
  g_evalWeights.KingSafety = GetIniInt(map, "KingSafety", w.KingSafety);
  g_evalWeights.LazyEvalMargin = GetIniInt(map, "LazyEvalMargin", w.LazyEvalMargin);
  g_evalWeights.DrawScore = GetIniInt(map, "DrawScore", w.DrawScore);

  const SearchParams p;
  g_searchParams.NullMoveReduction = GetIniInt(map, "NullMoveReduction", p.NullMoveReduction);
  g_searchParams.NullMoveMinDepth = GetIniInt(map, "NullMoveMinDepth", p.NullMoveMinDepth);
  g_searchParams.PruningMargin1 = GetIniInt(map, "PruningMargin1", p.PruningMargin1);
  g_searchParams.PruningMargin2 = GetIniInt(map, "PruningMargin2", p.PruningMargin2);
  g_searchParams.PruningMargin3 = GetIniInt(map, "PruningMargin3", p.PruningMargin3);
  g_searchParams.LmrMinDepth = GetIniInt(map, "LmrMinDepth", p.LmrMinDepth);
  g_searchParams.LmrMinMoveNumber = GetIniInt(map, "LmrMinMoveNumber", p.LmrMinMoveNumber);
}
