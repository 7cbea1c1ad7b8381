/*
 * Checks GameResultText on positions reached from a FEN text and a list of played moves. For each
 * case it returns 1 and writes the expected text only when the game is over. Otherwise it returns
 * 0 and leaves the output string as it was. It must also leave the position unchanged, which is
 * checked by comparing the FEN before and after the call. The cases cover mates, stalemates,
 * material draws, a third repetition and positions where play goes on.
 */
#include "stilb/gameresult.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineTestSupport.h"
#include "stilb/fen.h"

namespace {

// One table row. The moves are coordinate texts played with PlayMoves, and an empty result means
// GameResultText must report no end.
struct ResultCase {
  const char* name;
  const char* position;
  std::vector<std::string> moves;  // played from the position first
  const char* result;              // "" when the game goes on
};

TEST(GameResultTest, ResultTexts) {
  // The material draw wins over the repetition when both hold, as in "material before repetition".
  // Two knights or one pawn is enough material to play on. A fifty-move count of 99 still ends
  // nothing.
  const ResultCase cases[] = {
      {"start", START_POSITION_TEXT, {}, ""},
      {"fool's mate", START_POSITION_TEXT, {"f2f3", "e7e5", "g2g4", "d8h4"}, "0-1 {Black mates}"},
      {"back-rank mate by white",
       "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1",
       {"a1a8"},
       "1-0 {White mates}"},
      {"stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", {}, "1/2-1/2 {Draw: stalemate}"},
      {"stalemate with material",
       "k7/P7/1K6/8/8/8/8/7R b - - 0 1",
       {},
       "1/2-1/2 {Draw: stalemate}"},
      {"kings only", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", {}, "1/2-1/2 {Draw: material}"},
      {"king and bishop", "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", {}, "1/2-1/2 {Draw: material}"},
      {"king and knight each", "4k1n1/8/8/8/8/8/8/1N2K3 b - - 0 1", {}, "1/2-1/2 {Draw: material}"},
      {"two knights can still win", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", {}, ""},
      {"a pawn can still win", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", {}, ""},
      {"third repetition",
       START_POSITION_TEXT,
       {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"},
       "1/2-1/2 {Draw: 3rd repetition}"},
      {"second occurrence goes on", START_POSITION_TEXT, {"g1f3", "g8f6", "f3g1", "f6g8"}, ""},
      {"material before repetition",
       "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
       {"e1d1", "e8d8", "d1e1", "d8e8", "e1d1", "e8d8", "d1e1", "d8e8"},
       "1/2-1/2 {Draw: material}"},
      {"no fifty-move end", "4k3/8/8/8/8/8/8/R3K3 w - - 99 80", {}, ""},
      {"checked but not mated", "4k3/8/8/8/8/8/8/4K2r w - - 0 1", {}, ""},
  };
  BuildEngineTables();
  for (const ResultCase& c : cases) {
    auto pos = TestPosition(c.position);
    PlayMoves(*pos, c.moves);
    // Taken before the call, so the last check catches any move made or unmade and not restored.
    const std::string before = PositionToFen(*pos);
    // A sentinel, so the test can tell "not written" from "written as empty".
    std::string text = "untouched";
    const int over = GameResultText(*pos, text);
    // The return value is exactly 1 for every case with a result and 0 for every other case.
    EXPECT_EQ(over, c.result[0] != '\0' ? 1 : 0) << c.name;
    EXPECT_EQ(text, c.result[0] != '\0' ? std::string(c.result) : "untouched") << c.name;
    EXPECT_EQ(PositionToFen(*pos), before) << c.name;
  }
}

}  // namespace
