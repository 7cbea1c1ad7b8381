#pragma once

#include <cstdint>

#include "stilb/position.h"

// The static evaluation: a score in centipawns for the side to move, the sum of six terms
// each scaled by its weight / 50.

// The weights, named after the keys of the settings file that may change them.
struct EvalWeights {
  int32_t Material = 50;
  int32_t BoardControl = 50;
  int32_t Mobility = 50;
  int32_t PawnStruct = 50;
  int32_t PawnPassed = 50;
  int32_t KingSafety = 50;
  int32_t LazyEvalMargin = 400;  // centipawns beyond the window that skip the positional terms
  int32_t DrawScore = 0;         // a draw at the root of the search; the evaluation ignores it
};

extern EvalWeights g_evalWeights;

// The largest score the evaluation returns either way, far from any mate score, whatever
// weights the settings file holds.
inline constexpr int32_t MAX_EVAL_SCORE = 32000;

// The score of pos for the side to move. When material alone lies further than the lazy
// margin (a margin below zero counting as zero) outside the window (alpha, beta), the result
// is exactly alpha or beta.
// BuildEvalTables must have run.
int32_t EvaluatePosition(const Position& pos, int32_t alpha, int32_t beta);
