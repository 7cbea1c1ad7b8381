// The search as the game and the tests drive it: mates found and announced, draws scored
// as draws, failed iterations repeated, the book first, game-over positions left alone,
// and fixed-depth searches that repeat exactly.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "SearchTestSupport.h"
#include "StdioRedirect.h"
#include "platform/TemporaryFolder.h"
#include "stilb/alphabeta.h"
#include "stilb/evaluation.h"
#include "stilb/fen.h"
#include "stilb/gameresult.h"
#include "stilb/notation.h"
#include "stilb/searchparams.h"
#include "stilb/searchroot.h"

namespace {

int LineDepth(const std::string& line) {
  return std::stoi(line.substr(0, 3));
}

int LineScore(const std::string& line) {
  return std::stoi(line.substr(3, 11));
}

struct MateCase {
  const char* fen;
  int32_t depth;  // the side that mates stops by itself; the mated side searches on
  int32_t score;
  const char* announcement;
};

class MateTest : public ::testing::TestWithParam<MateCase> {};

// The best line is played out to a mate of the announced length, the announcement closes
// it, and the search stops at the first iteration deep enough to see the mate whole.
TEST_P(MateTest, FoundAnnouncedAndPlayed) {
  const MateCase& mate = GetParam();
  auto search = NewTestSearch();
  auto pos = TestPosition(mate.fen);
  const ThinkOutcome outcome = ThinkToDepth(*search, *pos, mate.depth);

  EXPECT_EQ(search->m_score, mate.score);
  const std::vector<std::string> lines = IterationLines(outcome.output);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(mate.announcement), std::string::npos) << lines.back();
  if (mate.score > 0) {
    // The search ended with the first iteration that saw the mate within its depth.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      EXPECT_LT(LineScore(lines[i]) + LineDepth(lines[i]), CHECKMATE_SCORE) << outcome.output;
    }
    EXPECT_GE(LineScore(lines.back()) + LineDepth(lines.back()), CHECKMATE_SCORE);
  }
  EXPECT_FALSE(outcome.moveText.empty());

  // The move was made on the game's position; the rest of the line mates from there.
  const MoveLine& line = search->m_bestLine;
  const int32_t plies =
      mate.score > 0 ? CHECKMATE_SCORE - mate.score : CHECKMATE_SCORE + mate.score;
  ASSERT_EQ(line.length, plies);
  EXPECT_EQ(MoveToCoordinateText(line.moves[0]), outcome.moveText);
  for (int32_t i = 1; i < line.length; ++i) {
    ASSERT_EQ(DoMove(*pos, line.moves[i]), 1);
  }
  std::string result;
  EXPECT_EQ(GameResultText(*pos, result), 1);
  EXPECT_NE(result.find("mates"), std::string::npos) << result;
}

INSTANTIATE_TEST_SUITE_P(
    Search, MateTest,
    ::testing::Values(MateCase{"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 20, 32767, "Ra8# {+Mate in 1}"},
                      MateCase{"7k/8/8/8/R7/1R6/8/K7 w - - 0 1", 20, 32765, "# {+Mate in 2}"},
                      MateCase{"6k1/8/4K3/8/8/8/8/R7 w - - 0 1", 20, 32763, "# {+Mate in 3}"},
                      MateCase{"7k/R7/6K1/8/8/8/8/8 b - - 0 1", 4, -32766,
                               "1. ... Kg8 2. Ra8# {-Mate in 1}"}));

// A mate seen for the first time beyond the aspiration window fails high: the line shows
// "!" after its first move, and the same depth is searched again with the window open.
TEST(SearchTest, FailHighIsMarkedAndRepeated) {
  auto search = NewTestSearch();
  auto pos = TestPosition("7k/8/8/8/R7/1R6/8/K7 w - - 0 1");
  const ThinkOutcome outcome = ThinkToDepth(*search, *pos, 20);
  const std::vector<std::string> lines = IterationLines(outcome.output);
  bool failedHigh = false;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].find("! ") == std::string::npos) {
      continue;
    }
    failedHigh = true;
    EXPECT_EQ(LineDepth(lines[i + 1]), LineDepth(lines[i])) << outcome.output;
    EXPECT_GT(LineScore(lines[i + 1]), LineScore(lines[i])) << outcome.output;
  }
  EXPECT_TRUE(failedHigh) << outcome.output;
}

TEST(SearchTest, FixedDepthSearchesRepeatExactly) {
  const char* fen = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 8";
  auto search = NewTestSearch();
  auto first = TestPosition(fen);
  const ThinkOutcome a = ThinkToDepth(*search, *first, 5);
  const uint64_t nodes = search->m_nodes;
  const int32_t score = search->m_score;

  auto second = TestPosition(fen);
  const ThinkOutcome b = ThinkToDepth(*search, *second, 5);
  EXPECT_EQ(search->m_nodes, nodes);
  EXPECT_EQ(search->m_score, score);
  EXPECT_EQ(b.moveText, a.moveText);

  auto fresh = NewTestSearch();
  auto third = TestPosition(fen);
  const ThinkOutcome c = ThinkToDepth(*fresh, *third, 5);
  EXPECT_EQ(fresh->m_nodes, nodes);
  EXPECT_EQ(c.moveText, a.moveText);
  EXPECT_EQ(LineDepth(IterationLines(c.output).back()), 5);
}

TEST(SearchTest, NodeLimitEndsTheSearchWithTheLastFinishedIteration) {
  const NullStdin noCommands;
  auto search = NewTestSearch();
  auto pos = TestPosition("r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 8");
  SearchLimits limits;
  limits.nodes = 20000;
  ThinkOutcome outcome;
  outcome.output =
      CaptureStdout([&] { ThinkWithLimits(outcome.moveText, *search, *pos, outcome.san, limits); });
  EXPECT_GE(search->m_nodes, limits.nodes);
  EXPECT_LT(search->m_nodes, limits.nodes + 100);
  ASSERT_FALSE(outcome.moveText.empty());
  EXPECT_EQ(outcome.moveText, MoveToCoordinateText(search->m_bestLine.moves[0]));
  // The limits of the game are back for the next search.
  EXPECT_EQ(search->m_hardTime, SEARCH_TIME_LIMIT_MS);
  EXPECT_EQ(search->m_nodeLimit, 0u);
  EXPECT_EQ(search->m_depthLimit, MAX_SEARCH_DEPTH);
}

// A book position is answered from the book: its line is printed and nothing is searched.
TEST(SearchTest, TheBookAnswersWithoutSearching) {
  const NullStdin noCommands;
  auto search = NewTestSearch();
  const TemporaryFolder folder;
  folder.Write("book.txt", "e2e4 e7e5 g1f3\n");
  g_book.m_folders = {folder.Path()};
  CaptureStdout([] { LoadBook(g_book); });

  auto pos = TestPosition(START_POSITION_TEXT);
  const ThinkOutcome atStart = ThinkAsTheGame(*search, *pos);
  EXPECT_EQ(atStart.moveText, "e2e4");
  EXPECT_EQ(atStart.san, "e4");
  EXPECT_EQ(search->m_nodes, 0u);
  EXPECT_NE(atStart.output.find(" 0 0 0 0      (e4 100%)notation pc: e4\n"), std::string::npos)
      << atStart.output;

  // Out of the book, the search takes over (with a shorter time limit than the game's).
  PlayMoves(*pos, {"e7e5", "g1f3", "b8c6"});
  search->m_hardTime = 1;
  search->m_softTime = 1;
  const ThinkOutcome outOfBook = ThinkAsTheGame(*search, *pos);
  EXPECT_FALSE(outOfBook.moveText.empty());
  EXPECT_GT(search->m_nodes, 0u);

  g_book = Book{};
}

struct GameOverCase {
  const char* fen;
  const char* result;
};

class GameOverTest : public ::testing::TestWithParam<GameOverCase> {};

TEST_P(GameOverTest, NoMoveAndThePositionUntouched) {
  auto search = NewTestSearch();
  auto pos = TestPosition(GetParam().fen);
  const uint64_t key = FullKey(*pos);
  const int32_t undoCount = pos->m_undoCount;
  ThinkOutcome outcome;
  outcome.san = "Qh4";
  outcome.output =
      CaptureStdout([&] { ThinkBestMove(outcome.moveText, *search, *pos, outcome.san); });
  EXPECT_EQ(outcome.moveText, "");
  EXPECT_EQ(outcome.san, "Qh4");
  EXPECT_EQ(outcome.output, std::string(GetParam().result) + "\n");
  EXPECT_EQ(FullKey(*pos), key);
  EXPECT_EQ(pos->m_undoCount, undoCount);
  EXPECT_EQ(PositionToFen(*pos), PositionToFen(*TestPosition(GetParam().fen)));
  EXPECT_EQ(search->m_nodes, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Search, GameOverTest,
    ::testing::Values(GameOverCase{"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3",
                                   "0-1 {Black mates}"},
                      GameOverCase{"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "1/2-1/2 {Draw: stalemate}"},
                      GameOverCase{"8/8/4k3/8/8/3K4/8/8 w - - 0 1", "1/2-1/2 {Draw: material}"}));

// The interior node scores every kind of draw 0, whatever the material says.
class DrawNodeTest : public ::testing::Test {
 protected:
  int32_t SearchAt(Position& pos, int32_t depth, int afterNull) {
    PrepareSearch(*search, pos);
    return SearchNode(*search, -SEARCH_INFINITY, SEARCH_INFINITY, depth, 1, afterNull);
  }

  std::unique_ptr<Search> search = NewTestSearch();
};

TEST_F(DrawNodeTest, Stalemate) {
  auto pos = TestPosition("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
  EXPECT_EQ(SearchAt(*pos, 3, 0), 0);
}

TEST_F(DrawNodeTest, MaterialNoSideCanWin) {
  auto pos = TestPosition("8/8/4k3/8/8/3K1N2/8/8 w - - 0 1");
  EXPECT_EQ(SearchAt(*pos, 3, 0), 0);
}

TEST_F(DrawNodeTest, FiftyMoveCounterBeatsAMate) {
  auto pos = TestPosition("6k1/5ppp/8/8/8/8/8/R5K1 w - - 100 80");
  EXPECT_EQ(SearchAt(*pos, 3, 0), 0);
  // The table ignores the counter, so the mate is searched afresh.
  search = NewTestSearch();
  auto earlier = TestPosition("6k1/5ppp/8/8/8/8/8/R5K1 w - - 99 80");
  EXPECT_EQ(SearchAt(*earlier, 3, 0), CHECKMATE_SCORE - 2);
}

// A position that occurred before scores 0, except directly after a null move.
TEST_F(DrawNodeTest, RepetitionUnlessAfterANullMove) {
  auto pos = TestPosition("4k2n/8/8/8/8/8/8/3QK1N1 w - - 0 1");
  PlayMoves(*pos, {"g1f3", "h8g6", "f3g1", "g6h8"});
  EXPECT_EQ(SearchAt(*pos, 1, 0), 0);
  EXPECT_GT(SearchAt(*pos, 1, 1), 500);
}

// At the root a draw counts as the DrawScore weight: here the only legal move takes the
// queen and leaves the bare kings.
TEST(SearchTest, RootDrawScoresTheDrawScoreWeight) {
  auto pos = TestPosition("7k/8/8/8/8/8/1q6/K7 w - - 0 1");
  const int32_t saved = g_evalWeights.DrawScore;
  for (const int32_t drawScore : {0, 37, -25}) {
    g_evalWeights.DrawScore = drawScore;
    auto search = NewTestSearch();
    PrepareSearch(*search, *pos);
    EXPECT_EQ(SearchRoot(*search, -SEARCH_INFINITY, SEARCH_INFINITY, 3), drawScore);
    EXPECT_EQ(MoveToCoordinateText(search->m_pv[0].moves[0]), "a1b2");
  }
  g_evalWeights.DrawScore = saved;
}

// With MultiPV 2 every root move gets a window 1200 wider on each side, so a score far
// above a narrow window comes back whole instead of as the window's edge.
TEST(SearchTest, MultiPvWidensTheRootWindow) {
  const char* fen = "4k3/pppp4/8/8/8/8/PPPP4/R3K3 w - - 0 1";
  auto pos = TestPosition(fen);

  auto plain = NewTestSearch();
  PrepareSearch(*plain, *pos);
  EXPECT_EQ(SearchRoot(*plain, 0, 1, 2), 1);

  auto wide = NewTestSearch();
  wide->MultiPV = 2;
  PrepareSearch(*wide, *pos);
  EXPECT_GT(SearchRoot(*wide, 0, 1, 2), 300);
}

// The settings file may hold any number for the search's parameters and the draw score;
// whatever it holds, a search overflows nothing, ends, and plays a legal move.
struct HostileSettingsCase {
  const char* name;
  void (*change)();
  const char* fen;
};

class HostileSettingsTest : public ::testing::TestWithParam<HostileSettingsCase> {};

TEST_P(HostileSettingsTest, SearchStillEndsWithAMove) {
  const SearchParams savedParams = g_searchParams;
  const EvalWeights savedWeights = g_evalWeights;
  GetParam().change();
  auto search = NewTestSearch();
  auto pos = TestPosition(GetParam().fen);
  const ThinkOutcome outcome = ThinkToDepth(*search, *pos, 3);
  g_searchParams = savedParams;
  g_evalWeights = savedWeights;
  EXPECT_FALSE(outcome.moveText.empty()) << outcome.output;
}

constexpr char kMiddlegame[] =
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
// Every legal move draws.
constexpr char kOnlyDraws[] = "7k/8/8/8/8/8/1q6/K7 w - - 0 1";

INSTANTIATE_TEST_SUITE_P(
    , HostileSettingsTest,
    ::testing::Values(HostileSettingsCase{"HugeMargins",
                                          [] {
                                            g_searchParams.PruningMargin1 = INT_MAX;
                                            g_searchParams.PruningMargin2 = INT_MAX;
                                            g_searchParams.PruningMargin3 = INT_MAX;
                                          },
                                          kMiddlegame},
                      HostileSettingsCase{"HugeNegativeMargins",
                                          [] {
                                            g_searchParams.PruningMargin1 = INT_MIN;
                                            g_searchParams.PruningMargin2 = INT_MIN;
                                            g_searchParams.PruningMargin3 = INT_MIN;
                                          },
                                          kMiddlegame},
                      HostileSettingsCase{"NegativeNullMoveReduction",
                                          [] {
                                            g_searchParams.NullMoveReduction = -3;
                                            g_searchParams.NullMoveMinDepth = 0;
                                          },
                                          kMiddlegame},
                      HostileSettingsCase{"HugeNullMoveReduction",
                                          [] {
                                            g_searchParams.NullMoveReduction = INT_MAX;
                                            g_searchParams.NullMoveMinDepth = INT_MIN;
                                          },
                                          kMiddlegame},
                      HostileSettingsCase{"HugeDrawScore",
                                          [] { g_evalWeights.DrawScore = INT_MAX; }, kOnlyDraws},
                      HostileSettingsCase{"HugeNegativeDrawScore",
                                          [] { g_evalWeights.DrawScore = INT_MIN; }, kOnlyDraws}),
    [](const ::testing::TestParamInfo<HostileSettingsCase>& info) { return info.param.name; });

// Quiescence drops a capture that loses material by exchange; two plies in, it no longer
// looks at quiet checks.
TEST(SearchTest, QuiescenceSkipsLosingCaptures) {
  auto search = NewTestSearch();
  auto pos = TestPosition("4k3/8/3p4/4p3/8/8/8/4K2Q w - - 0 1");
  PrepareSearch(*search, *pos);
  SearchCaptures(*search, -SEARCH_INFINITY, SEARCH_INFINITY, 1, 2);
  EXPECT_EQ(search->m_nodes, 1u);
  EXPECT_EQ(search->m_pv[1].length, 0);
}

}  // namespace
