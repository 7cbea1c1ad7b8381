#pragma once

// The Elo difference that a match score stands for, with its 95 % interval from the spread
// of the game results (wins, draws and losses counted apart).

struct MatchScore {
  int wins = 0;
  int draws = 0;
  int losses = 0;
};

struct EloInterval {
  double score = 0.5;  // points per game, 0 to 1
  double elo = 0;
  double low = 0;
  double high = 0;
  // A score of all wins or all losses has no finite estimate: the figures are then those of
  // half a game less (or more), and mark a bound rather than an estimate.
  bool bound = false;
};

EloInterval EstimateElo(const MatchScore& score);
