#pragma once

// One game between two players from an opening, judged by the game's own end rules (mate,
// stalemate, third repetition, insufficient material) plus the fifty-move rule, a material
// lead that lasts, and a cap on its length.

#include <string>
#include <vector>

#include "MatchPlayer.h"

struct GameRecord {
  double whiteScore = 0.5;  // 1, 0.5 or 0
  std::string reason;
  int plies = 0;
};

// The rules that end a game early or late.
struct Adjudication {
  int maxPlies = 300;        // a draw when no result came sooner
  int winningLead = 9;       // material, in pawns (3 a minor piece, 5 a rook, 9 a queen),
  int winningLeadPlies = 8;  // held this many plies in a row, wins
};

GameRecord PlayMatchGame(MatchPlayer& white, MatchPlayer& black,
                         const std::vector<std::string>& opening, const Adjudication& rules);
