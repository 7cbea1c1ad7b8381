#include "stilb/fen.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "StdioRedirect.h"
#include "stilb/console.h"
#include "stilb/position.h"

namespace {

class FenTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildEngineTables(); }
};

TEST_F(FenTest, StartPositionReadsAndWritesBack) {
  auto pos = TestPosition(START_POSITION_TEXT);
  EXPECT_EQ(PositionToFen(*pos), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  EXPECT_EQ(pos->m_castlings, 0x0F);
  EXPECT_EQ(pos->m_ep, NF);
  EXPECT_EQ(pos->m_ply, 0);
  EXPECT_EQ(pos->m_undoCount, 0);
  ExpectConsistent(*pos);
}

TEST_F(FenTest, TextCutAfterTheSideFieldHasNoRights) {
  auto pos = TestPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w");
  EXPECT_EQ(pos->m_castlings, 0);
  EXPECT_EQ(pos->m_ep, NF);
  EXPECT_EQ(pos->m_side, WHITE);
}

TEST_F(FenTest, AfterE2E4TheEnPassantSquareAndPlyAreRead) {
  auto pos = TestPosition("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
  EXPECT_EQ(pos->m_ep, E3);
  EXPECT_EQ(pos->m_ply, 1);
  EXPECT_EQ(pos->m_side, BLACK);
  EXPECT_EQ(pos->m_hash, 0x270EF058A119D56DULL);
}

TEST_F(FenTest, MoveNumberZeroGivesPlyZero) {
  auto pos = TestPosition("4k3/8/8/8/8/8/8/4K3 w - - 0 0");
  EXPECT_EQ(pos->m_ply, 0);
}

TEST_F(FenTest, CastlingFieldsWrittenInOrder) {
  auto onlyBlack = TestPosition("r3k2r/8/8/8/8/8/8/R3K2R w kq - 0 1");
  EXPECT_EQ(PositionToFen(*onlyBlack), "r3k2r/8/8/8/8/8/8/R3K2R w kq -");
  auto castled = TestPosition("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
  PlayMoves(*castled, {"e1g1"});
  EXPECT_EQ(castled->m_castlings, CASTLED_WHITE_SHORT);
  EXPECT_EQ(PositionToFen(*castled), "4k3/8/8/8/8/8/8/R4RK1 b - -");
}

TEST_F(FenTest, CountersAreNotWrittenSoReadingBackZeroesThem) {
  auto pos = TestPosition("4k3/8/8/8/8/8/8/4K3 b - - 37 60");
  EXPECT_EQ(pos->m_fifty, 37);
  EXPECT_EQ(pos->m_ply, 119);
  auto again = TestPosition(PositionToFen(*pos));
  EXPECT_EQ(again->m_fifty, 0);
  EXPECT_EQ(again->m_ply, 0);
}

// Texts the engine refuses; the position keeps what it held before, undo stack included.
TEST_F(FenTest, RefusedTextsLeaveThePositionAsItWas) {
  const char* const refused[] = {
      "",
      "8/8",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkqX - 0 1",  // bad castling letter
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",   // bad side
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1",   // bad piece letter
      "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",   // bad digit
      "8/8/8/8/8/8/8/8/k w - - 0 1",                                // piece beyond h1
      "8/8/8/8/8/8/8/8 w - - 0 1",                                  // empty board
      "8/8/8/8/8/8/8/8",                                            // placement only
      "4k3/8/8/8/8/8/8/8 w - - 0 1",                                // no white king
      "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",                             // two white kings
      "4k2k/8/8/8/8/8/8/4K3 w - - 0 1",                             // two black kings
      "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",                             // white pawn on rank 8
      "4k3/8/8/8/8/8/8/p3K3 b - - 0 1",                             // black pawn on rank 1
      "4k3/8/8/8/8/8/8/4K2P w - - 0 1",                             // white pawn on rank 1
      "4k3/4Q3/8/8/8/8/8/4K3 w - - 0 1",                            // black in check, white to move
      "4k3/8/8/8/8/8/8/r3K3 b - - 0 1",                             // white in check, black to move
      "4k3/8/8/8/8/8/PPPPPPPP/1N1PK3 w - - 0 1",                    // nine white pawns
      "4k3/8/8/8/8/N7/PPPPPPPP/1N2KN2 w - - 0 1",                   // three knights and eight pawns
      "qqqqqqqk/pq6/8/8/8/8/8/4K3 b - - 0 1",                       // eight queens and a pawn
      // More moves than a move list holds.
      "kqqqqqqq/q6q/q6q/q6q/q6q/q5qq/q4qPP/qqqqqqNK b - - 0 1",
  };
  for (const char* text : refused) {
    auto pos = TestPosition(START_POSITION_TEXT);
    PlayMoves(*pos, {"e2e4"});
    const std::string before = PositionToFen(*pos);
    const uint64_t hash = pos->m_hash;
    EXPECT_FALSE(PositionFromFen(*pos, text)) << text;
    EXPECT_EQ(PositionToFen(*pos), before) << text;
    EXPECT_EQ(pos->m_hash, hash) << text;
    EXPECT_EQ(pos->m_undoCount, 1) << text;
  }
}

// A refused text says in one line which rule it broke first; a rank that describes more
// or fewer than eight squares never runs on into its neighbour.
TEST_F(FenTest, RefusedTextSaysWhichRuleItBrokeFirst) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"4k3K/8/8/8/8/8/8/8 w - - 0 1", "rank 8 describes more than 8 squares"},
      {"4k3/8/8/8/8/8/8/4K3p w - - 0 1", "rank 1 describes more than 8 squares"},
      {"4k3/8/8/8/8/8/8/4K35 w - - 0 1", "rank 1 describes more than 8 squares"},
      {"4k2/8/8/8/8/8/8/4K3 w - - 0 1", "rank 8 describes 7 squares, not 8"},
      {"4k3/8/8/8/8/8/8/4K2 w - - 0 1", "rank 1 describes 7 squares, not 8"},
      {"4k3//8/8/8/8/8/4K3 w - - 0 1", "rank 7 describes 0 squares, not 8"},
      {"4k3/8/8/8/8/8/8/4K3/ w - - 0 1", "more than eight ranks"},
      {"4k3/8/8/8/8/8/8/8/4K3 w - - 0 1", "more than eight ranks"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", ""},  // accepted, says nothing
      {"4k3", "shorter than 5 characters"},
      {"4x3/8/8/8/8/8/8/4K3 w - - 0 1", "character 120 is no piece letter, digit 1 to 8 or slash"},
      {"4k3/8/8/8/8/8/8/4K3 x - - 0 1", "the side to move is neither w nor b"},
      {"4k3/8/8/8/8/8/8/4K3 w KX - 0 1",
       "the castling rights hold a character other than K, Q, k, q or -"},
      {"4k3/8/8/8/8/8/8/8 w - - 0 1", "White has 0 kings and Black 1, not one each"},
      {"4k3/8/8/8/8/8/PPPPPPPP/1N1PK3 w - - 0 1",
       "a side has more pieces than eight promotions can give"},
      {"4k3/8/8/8/8/8/8/4K2P w - - 0 1", "a pawn stands on rank 1 or 8"},
      {"4k3/4Q3/8/8/8/8/8/4K3 w - - 0 1", "the side not to move is in check"},
  };
  for (const auto& [text, reason] : cases) {
    auto pos = TestPosition(START_POSITION_TEXT);
    const std::string before = PositionToFen(*pos);
    bool accepted = false;
    const std::string printed = CaptureStdout([&] { accepted = PositionFromFen(*pos, text); });
    const bool refused = *reason != '\0';
    EXPECT_EQ(accepted, !refused) << text;
    EXPECT_EQ(printed, refused ? "position text refused (" + std::string(reason) + ")\n" : "")
        << text;
    if (refused) {
      EXPECT_EQ(PositionToFen(*pos), before) << text;
    }
  }
}

struct RepairCase {
  const char* text;
  const char* written;  // PositionToFen after reading
  int fifty;
  int ply;
};

// Texts that are read with the parts the engine cannot use dropped or held in range.
TEST_F(FenTest, ImpossibleRightsAndSquaresAreDropped) {
  const RepairCase cases[] = {
      // Castling rights without their king or rook at home.
      {"4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1", "4k3/8/8/8/8/8/8/4K3 w - -", 0, 0},
      {"r3k3/8/8/8/8/8/8/4K2R w KQkq - 0 1", "r3k3/8/8/8/8/8/8/4K2R w Kq -", 0, 0},
      {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1", "r3k2r/8/8/8/8/8/8/R2K3R w kq -", 0, 0},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 0, 0},
      // En-passant squares no double step could have left.
      {"4k3/8/8/8/4P3/8/8/4K3 b - e4 0 1", "4k3/8/8/8/4P3/8/8/4K3 b - -", 0, 1},
      {"4k3/8/8/8/4P3/8/8/4K3 w - e3 0 1", "4k3/8/8/8/4P3/8/8/4K3 w - -", 0, 0},
      {"4k3/8/8/8/8/8/8/4K3 b - e3 0 1", "4k3/8/8/8/8/8/8/4K3 b - -", 0, 1},
      {"4k3/8/8/8/4P3/8/4P3/4K3 b - e3 0 1", "4k3/8/8/8/4P3/8/4P3/4K3 b - -", 0, 1},
      {"4k3/8/8/8/4P3/4N3/8/4K3 b - e3 0 1", "4k3/8/8/8/4P3/4N3/8/4K3 b - -", 0, 1},
      {"4k3/8/8/8/4p3/8/8/4K3 b - e3 0 1", "4k3/8/8/8/4p3/8/8/4K3 b - -", 0, 1},
      {"4k3/8/8/8/4P3/8/8/4K3 b - z9 0 1", "4k3/8/8/8/4P3/8/8/4K3 b - -", 0, 1},
      // A double step stays even when no pawn can take it.
      {"4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", "4k3/8/8/8/4P3/8/8/4K3 b - e3", 0, 1},
      {"4k3/8/8/3p4/8/8/8/4K3 w - d6 0 2", "4k3/8/8/3p4/8/8/8/4K3 w - d6", 0, 2},
      // Counters held within 0..10000.
      {"4k3/8/8/8/8/8/8/4K3 w - - -5 -3", "4k3/8/8/8/8/8/8/4K3 w - -", 0, 0},
      {"4k3/8/8/8/8/8/8/4K3 w - - 99999999999999999999 99999999999999999999",
       "4k3/8/8/8/8/8/8/4K3 w - -", 10000, 19998},
      {"4k3/8/8/8/8/8/8/4K3 b - - 12abc 7x", "4k3/8/8/8/8/8/8/4K3 b - -", 12, 13},
      {"4k3/8/8/8/8/8/8/4K3 w - - x y", "4k3/8/8/8/8/8/8/4K3 w - -", 0, 0},
  };
  for (const RepairCase& c : cases) {
    auto pos = TestPosition(c.text);
    EXPECT_EQ(PositionToFen(*pos), c.written) << c.text;
    EXPECT_EQ(pos->m_fifty, c.fifty) << c.text;
    EXPECT_EQ(pos->m_ply, c.ply) << c.text;
    ExpectConsistent(*pos);
  }
}

// The most moves a position with reachable material is known to have: nine queens after
// eight promotions, beside every other piece.
TEST_F(FenTest, MaterialAfterEightPromotionsIsAccepted) {
  auto pos = TestPosition("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
  EXPECT_EQ(LegalMoves(*pos).size(), 218u);
  auto black = TestPosition("rrrrbbbb/nnnnqqq1/8/8/8/8/8/k6K b - - 0 1");
  EXPECT_EQ(black->m_count[RB] + black->m_count[BB] + black->m_count[NB] + black->m_count[QB], 15);
}

TEST_F(FenTest, RepairedTextPlaysSafely) {
  // A castling right without its rook used to move a rook that is not there.
  auto pos = TestPosition("4k3/8/8/8/8/8/8/4K3 w K - 0 1");
  const std::vector<Move> legal = LegalMoves(*pos);
  for (const Move move : legal) {
    EXPECT_NE(move, EncodeMove(E1, G1, KW));
  }
}

TEST_F(FenTest, PrintBoardDrawsRowsAndMoves) {
  auto pos = TestPosition(START_POSITION_TEXT);
  PlayMoves(*pos, {"e2e4", "c7c5"});
  g_pipedInput = true;
  const std::string printed = CaptureStdout([&] { PrintBoard(*pos); });
  EXPECT_EQ(printed,
            "\n"
            " r n b q k b n r\n"
            " p p - p p p p p\n"
            " - - - - - - - -\n"
            " - - p - - - - -\n"
            " - - - - P - - -\n"
            " - - - - - - - -\n"
            " P P P P - P P P\n"
            " R N B Q K B N R\n"
            "\n e2e4 c7c5 \n \n");
}

TEST_F(FenTest, PrintBoardHighlightsWhitePiecesOnATerminal) {
  auto pos = TestPosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  g_pipedInput = false;
  const std::string printed = CaptureStdout([&] { PrintBoard(*pos); });
  g_pipedInput = true;
  EXPECT_NE(printed.find("\x1b[1m K\x1b[m"), std::string::npos);
  EXPECT_NE(printed.find("\x1b[m k\x1b[m"), std::string::npos);
}

}  // namespace
