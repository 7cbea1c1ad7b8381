#include "stilb/material.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

struct MaterialCase {
  const char* position;
  int expected;
};

TEST(ClassifyMaterialTest, Classes) {
  const MaterialCase cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", MATERIAL_BOTH_CAN_WIN},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", MATERIAL_NO_WIN},
      {"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", MATERIAL_NO_WIN},
      {"4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", MATERIAL_NO_WIN},
      {"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", MATERIAL_ONLY_WHITE_CAN_WIN},
      {"4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", MATERIAL_ONLY_WHITE_CAN_WIN},
      {"4k3/8/8/8/8/8/8/4K2R w - - 0 1", MATERIAL_ONLY_WHITE_CAN_WIN},
      {"4k2r/8/8/8/8/8/8/4K3 w - - 0 1", MATERIAL_ONLY_BLACK_CAN_WIN},
      {"4k3/p7/8/8/8/8/8/4K3 w - - 0 1", MATERIAL_ONLY_BLACK_CAN_WIN},
      // Knight and pawn: a knight never makes the wrong-bishop rule apply.
      {"1k6/8/8/8/8/P7/8/1N2K3 w - - 0 1", MATERIAL_ONLY_WHITE_CAN_WIN},
      // Dark-squared bishop and a-pawn, black king in the corner region or not.
      {"1k6/8/8/8/8/P7/8/2B1K3 w - - 0 1", MATERIAL_WRONG_BISHOP},
      {"2k5/8/8/8/8/P7/8/2B1K3 w - - 0 1", MATERIAL_ONLY_WHITE_CAN_WIN},
      {"1k6/8/8/8/8/P7/8/3BK3 w - - 0 1", MATERIAL_ONLY_WHITE_CAN_WIN},  // light bishop
      // Light-squared bishop and h-pawn.
      {"7k/8/8/8/8/7P/8/3BK3 w - - 0 1", MATERIAL_WRONG_BISHOP},
      {"7k/8/8/8/8/7P/8/2B1K3 w - - 0 1", MATERIAL_ONLY_WHITE_CAN_WIN},
      // The same for Black: a-pawn with a light bishop, h-pawn with a dark one.
      {"4k1b1/8/8/8/8/p7/8/K7 w - - 0 1", MATERIAL_WRONG_BISHOP},
      {"4kb2/8/8/8/8/7p/8/7K w - - 0 1", MATERIAL_WRONG_BISHOP},
      {"4kb2/8/8/8/8/7p/8/4K3 w - - 0 1", MATERIAL_ONLY_BLACK_CAN_WIN},
      // Opposite-coloured bishops, pawns in any number.
      {"4kb2/pp6/8/8/8/8/PPP5/3BK3 w - - 0 1", MATERIAL_OPPOSITE_BISHOPS},
      {"4kb2/8/8/8/8/8/8/3BK3 w - - 0 1", MATERIAL_OPPOSITE_BISHOPS},
      // Bishops on squares of one colour are no special case.
      {"4kb2/pp6/8/8/8/8/PPP5/2B1K3 w - - 0 1", MATERIAL_BOTH_CAN_WIN},
      {"4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", MATERIAL_NO_WIN},
  };
  for (const MaterialCase& c : cases) {
    auto pos = TestPosition(c.position);
    EXPECT_EQ(ClassifyMaterial(*pos), c.expected) << c.position;
  }
}

}  // namespace
