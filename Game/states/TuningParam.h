#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The engine parameter list that the parameters screen shows and edits and the strength
// slider rewrites. Nothing in the engine reads it: the engine takes its weights from its own
// tables and "Stilb.ini". Main thread only.

struct TuningParam {
  std::string name;
  int32_t value = 0;
};

// Filled once by the game's start-up and never changed afterwards.
extern std::vector<TuningParam> g_tuningDefaults;
// The same names; the values follow the strength slider and the parameters screen.
extern std::vector<TuningParam> g_tuningParams;

// Sets both lists to the 21 built-in parameters; the last, "All", is the handle that moves
// every value at once on the parameters screen.
void BuildTuningLists();

// Rewrites every value from its default for a strength knob at `knobX` world units (0 to
// 340 canvas pixels' worth): the default minus 400 plus 1.2 per canvas pixel of the knob.
void ApplyStrength(float knobX);
