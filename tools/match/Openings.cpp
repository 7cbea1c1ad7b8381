/*
 * Reads a book of games, one a line in coordinate text, and keeps the first plies moves of each
 * line once, in the order the lines come. LegalBeginning replays a line's words on a fresh start
 * position and succeeds only when exactly plies of them were legal. ReadOpenings drops any prefix
 * its set has already seen, so two games that start alike give one opening.
 */
#include "Openings.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "stilb/fen.h"
#include "stilb/notation.h"

namespace {

// The first plies moves of line when they are all legal from the start position.
bool LegalBeginning(const std::string& line, int plies, std::vector<std::string>& moves) {
  auto pos = std::make_unique<Position>();
  SetStartPosition(*pos);
  std::istringstream words(line);
  std::string word;
  while (static_cast<int>(moves.size()) < plies && words >> word) {
    const Move move = TextToMove(word, *pos);
    if (move == 0 || !DoMove(*pos, move)) {
      return false;
    }
    moves.push_back(word);
  }
  return static_cast<int>(moves.size()) == plies;
}

}  // namespace

std::vector<std::vector<std::string>> ReadOpenings(const std::string& path, int plies) {
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "match: cannot read the openings file %s; no games are played\n",
                 path.c_str());
    return {};
  }
  std::vector<std::vector<std::string>> openings;
  std::set<std::vector<std::string>> seen;
  for (std::string line; std::getline(file, line);) {
    std::vector<std::string> moves;
    if (LegalBeginning(line, plies, moves) && seen.insert(moves).second) {
      openings.push_back(moves);
    }
  }
  return openings;
}
