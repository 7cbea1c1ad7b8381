/*
 * Turns wins, draws and losses into points per game, its Elo difference by the logistic formula,
 * and a normal interval from the per-game variance of the results.
 */
#include "EloEstimate.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kZ95 = 1.959964;

double EloOfScore(double p) {
  return -400.0 * std::log10(1.0 / p - 1.0);
}

}  // namespace

EloInterval EstimateElo(const MatchScore& score) {
  const int games = score.wins + score.draws + score.losses;
  EloInterval result;
  if (games == 0) {
    return result;
  }
  const double n = games;
  const double p = (score.wins + 0.5 * score.draws) / n;
  const double variance = (score.wins * (1 - p) * (1 - p) + score.draws * (0.5 - p) * (0.5 - p) +
                           score.losses * p * p) /
                          n;
  const double margin = kZ95 * std::sqrt(variance / n);
  // The score is kept half a game from 0 and 1, where the logarithm is infinite: 10 wins of 10
  // give 0.95, about +512 Elo, marked as a bound.
  const double edge = 0.5 / n;
  const auto clamped = [edge](double q) { return std::clamp(q, edge, 1 - edge); };
  result.score = p;
  result.bound = p < edge || p > 1 - edge;
  result.elo = EloOfScore(clamped(p));
  result.low = EloOfScore(clamped(p - margin));
  result.high = EloOfScore(clamped(p + margin));
  return result;
}
