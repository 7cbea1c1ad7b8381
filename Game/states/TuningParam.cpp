/*
 * Fills the default and current engine parameter lists from a built-in table, and rewrites the
 * current values from the defaults for a strength knob position.
 */
#include "states/TuningParam.h"

#include <array>

std::vector<TuningParam> g_tuningDefaults;
std::vector<TuningParam> g_tuningParams;

namespace {

struct BuiltInParam {
  const char* name;
  int32_t value;
};

constexpr std::array<BuiltInParam, 21> kBuiltInParams = {{
    {"LazyEval", 150},        {"PawnDoubled", -10},     {"PawnIsolated", -10},
    {"PawnBackwards", -10},   {"PawnCenter", 100},      {"PassedKingDist", 5},
    {"PawnPassedSquare", 50}, {"KnightMobility", 10},   {"KnightOutpost", 10},
    {"BishopPair", 50},       {"BishopCenter", 10},     {"BishopMobility", 60},
    {"BishopTrapped", -50},   {"RookMobility", 40},     {"Rook7th", 20},
    {"RookOpen", 10},         {"QueenKingTropism", 60}, {"KingCenterMid", -40},
    {"KingCenterEnd", 40},    {"KingPawnShield", 100},  {"All", 0},
}};

}  // namespace

void BuildTuningLists() {
  g_tuningDefaults.clear();
  for (const BuiltInParam& param : kBuiltInParams) {
    g_tuningDefaults.push_back(TuningParam{param.name, param.value});
  }
  // The current list starts as a copy of the defaults, names included, so the two lists match
  // index for index.
  g_tuningParams = g_tuningDefaults;
}

void ApplyStrength(float knobX) {
  // The loop is bounded by both sizes, so it stays inside a current list that was resized after
  // building.
  for (size_t i = 0; i < g_tuningParams.size() && i < g_tuningDefaults.size(); ++i) {
    const float shifted = static_cast<float>(g_tuningDefaults[i].value - 400);
    // Each knob unit adds 768 / 20 * 1.2 = 46.08. At knobX 1, LazyEval 150 gives -250 + 46.08 =
    // -203.92, which is truncated toward zero to -203.
    g_tuningParams[i].value = static_cast<int32_t>(shifted + knobX * 768.0f / 20.0f * 1.2f);
  }
}
