/*
 * Builds colour-mirrored copies of positions by rewriting their FEN text, and splits book lines
 * into move tokens.
 */
#include "KnowledgeTestSupport.h"

#include <cctype>
#include <string>

#include "stilb/fen.h"
#include "stilb/tokens.h"

namespace {

std::string SwapCase(std::string text) {
  for (char& c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Converting to unsigned char first keeps isupper and tolower defined for characters with the
    // high bit set.
    c = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
  }
  return text;
}

// The ranks in the other order, each with its colours swapped.
std::string MirrorPlacement(const std::string& placement) {
  std::string mirrored;
  size_t start = 0;
  while (true) {
    const size_t slash = placement.find('/', start);
    const std::string rank = SwapCase(placement.substr(start, slash - start));
    // Each rank is put in front of those read before it, so the last rank comes out first.
    mirrored = mirrored.empty() ? rank : rank + "/" + mirrored;
    // When no slash is left, substr has already taken the rest of the string as the final rank.
    if (slash == std::string::npos) {
      return mirrored;
    }
    start = slash + 1;
  }
}

}  // namespace

std::unique_ptr<Position> MirroredPosition(const Position& pos) {
  TokenReader fields(PositionToFen(pos));
  const std::string placement = fields.Next();
  const std::string side = fields.Next();
  const std::string castlings = fields.Next();
  std::string ep = fields.Next();
  // Only a square such as "e3" is mirrored, and "-" passes through. '1' + '8' − r swaps ranks 1↔8,
  // 3↔6 and so on, so e3 becomes e6.
  if (ep.size() == 2) {
    ep[1] = static_cast<char>('1' + '8' - ep[1]);
  }
  // Only the first four FEN fields are passed on, so the move counters are not carried over.
  return TestPosition(MirrorPlacement(placement) + (side == "w" ? " b " : " w ") +
                      SwapCase(castlings) + " " + ep);
}

std::vector<std::string> MovesOfLine(const std::string& line) {
  std::vector<std::string> moves;
  TokenReader tokens(line);
  // An empty token ends the line, so nothing after the first empty token is returned.
  for (std::string token = tokens.Next(); !token.empty(); token = tokens.Next()) {
    moves.push_back(token);
  }
  return moves;
}
