/*
 * Test helpers that build the engine tables once, read positions from text, play move lines and
 * make colour-mirrored copies of positions. PositionFromText builds the tables before it reads, so
 * every position these helpers return comes with the tables in place. MirroredPosition writes the
 * position out as text, rewrites its fields and reads the result back through PositionFromText.
 */
#include "EngineTestSetup.h"

#include <gtest/gtest.h>

#include <cctype>

#include "stilb/evaltables.h"
#include "stilb/fen.h"
#include "stilb/notation.h"
#include "stilb/tokens.h"

void BuildEngineTablesOnce() {
  // A function-local static set by a lambda runs the three builds on the first call only; later
  // calls find it already initialised.
  static const bool built = [] {
    BuildAttackTables();
    BuildHashKeys();
    BuildEvalTables();
    return true;
  }();
  (void)built;
}

std::unique_ptr<Position> PositionFromText(const std::string& fen) {
  BuildEngineTablesOnce();
  auto pos = std::make_unique<Position>();
  // Because EXPECT_TRUE only records a refusal and carries on, the position is set up beforehand
  // so that a refused text still returns a set-up position.
  SetStartPosition(*pos);
  EXPECT_TRUE(PositionFromFen(*pos, fen)) << "position text refused: " << fen;
  return pos;
}

void PlayMoves(Position& pos, const std::string& line) {
  TokenReader tokens(line);
  // An empty token ends the loop, so an empty line plays nothing.
  for (std::string token = tokens.Next(); !token.empty(); token = tokens.Next()) {
    const Move move = TextToMove(token, pos);
    // ASSERT_* in a void helper returns from PlayMoves only, and the calling test goes on.
    ASSERT_NE(move, 0u) << token << " in " << line;
    ASSERT_EQ(DoMove(pos, move), 1) << token << " in " << line;
  }
}

namespace {

std::string SwapCase(std::string text) {
  for (char& c : text) {
    // The cast to unsigned char keeps negative chars out of isupper and tolower. Digits, slashes
    // and '-' come through unchanged.
    const unsigned char u = static_cast<unsigned char>(c);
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
    // The last rank has no slash, so find gives npos and substr takes the rest of the text. For
    // example, "Kp/8/qR" becomes "Qr/8/kP".
    const std::string rank = SwapCase(placement.substr(start, slash - start));
    mirrored = mirrored.empty() ? rank : rank + "/" + mirrored;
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
  if (ep.size() == 2) {
    // Mirrors the rank digit, for example '1' + '8' - '3' = '6', so e3 becomes e6. A "-" field has
    // size 1 and is left as it is.
    ep[1] = static_cast<char>('1' + '8' - ep[1]);
  }
  return PositionFromText(MirrorPlacement(placement) + (side == "w" ? " b " : " w ") +
                          SwapCase(castlings) + " " + ep);
}
