#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineDriverFixture.h"
#include "states/CLogList.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"
#include "stilb/drivers/GameEngineDriver.h"
#include "stilb/fen.h"
#include "stilb/notation.h"
#include "stilb/think.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

using ComputerMoveTest = EngineDriverTest;

std::vector<std::string> LogTexts() {
  std::vector<std::string> texts;
  for (const auto& entry : g_moveLog.entries) {
    texts.push_back(*entry);
  }
  return texts;
}

// Puts g_pos at text, as if the game had reached it.
void SetGamePosition(const std::string& text) {
  ASSERT_TRUE(PositionFromFen(g_pos, text)) << text;
}

TEST_F(ComputerMoveTest, ReplyComesBackInBoardOrientationWhenPlayer1PlaysBlack) {
  g_playerW = false;
  WriteDocument("book.txt", "e2e4 e7e5\n");
  StartGameEngine();

  std::string text;
  std::string san;
  MakeComputerMove(text, san);
  EXPECT_EQ(text, "d7d5");
  EXPECT_EQ(san, "e4");
  EXPECT_EQ(LogTexts(), std::vector<std::string>{"e4"});
  EXPECT_EQ(PositionToFen(g_pos), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3");

  // The player's answer, on the board the pawn in front of the king on its second rank.
  EXPECT_EQ(MakeUserMove("d2d4", san), 1);
  EXPECT_EQ(san, "e5");
}

TEST_F(ComputerMoveTest, ThePlayersOwnBookComesBeforeTheShippedOne) {
  g_playerW = false;
  WriteResource("book.txt", "d2d4\n");
  StartGameEngine();
  std::string text;
  std::string san;
  MakeComputerMove(text, san);
  EXPECT_EQ(san, "d4");

  // The player's book is read at the next run.
  WriteDocument("book.txt", "c2c4\n");
  g_book = Book{};
  StartGameEngine();
  MakeComputerMove(text, san);
  EXPECT_EQ(san, "c4");
}

// Every new board screen starts the engine; the book files are read by the first search of
// the run only, so a book changed meanwhile waits for the next run.
TEST_F(ComputerMoveTest, TheBookIsReadOncePerRunNotForEveryBoard) {
  g_playerW = false;
  WriteDocument("book.txt", "e2e4\n");
  StartGameEngine();
  std::string text;
  std::string san;
  MakeComputerMove(text, san);
  EXPECT_EQ(san, "e4");
  WriteDocument("book.txt", "c2c4\n");
  StartGameEngine();
  CaptureStdout();
  MakeComputerMove(text, san);
  const std::string printed = GetCapturedStdout();
  EXPECT_THAT(printed, Not(HasSubstr("book."))) << "no book file is read again";
  EXPECT_EQ(san, "e4");
}

struct ClaimableDraw {
  const char* name;
  std::string position;  // empty: the start position
  std::vector<std::string> movesBefore;
  std::string resultText;
};

// A draw that either side could claim does not end the game: the computer says so and
// moves, so that the player is never left without a turn.
TEST_F(ComputerMoveTest, ComputerPlaysOnAtADrawThatCouldBeClaimed) {
  const ClaimableDraw cases[] = {
      {"third repetition", "", kKnightsOutAndBack, "1/2-1/2 {Draw: 3rd repetition}"},
      {"insufficient material", "8/8/4k3/8/8/3NK3/8/8 w - - 0 1", {}, "1/2-1/2 {Draw: material}"},
  };
  for (const ClaimableDraw& c : cases) {
    SCOPED_TRACE(c.name);
    g_playerW = false;
    StartGameEngine();
    if (!c.position.empty()) {
      SetGamePosition(c.position);
    }
    PlayUserMoves(c.movesBefore);
    const int undoCount = g_pos.m_undoCount;
    const size_t logSize = g_moveLog.entries.size();

    std::string text;
    std::string san;
    CaptureStdout();
    {
      const ScopedSearchLimits limit(g_search, {.depth = 2});
      MakeComputerMove(text, san);
    }
    EXPECT_THAT(GetCapturedStdout(), HasSubstr(c.resultText));
    EXPECT_EQ(text.size(), 4u);
    EXPECT_EQ(g_pos.m_undoCount, undoCount + 1);
    EXPECT_EQ(g_pos.m_side, BLACK);
    ASSERT_EQ(g_moveLog.entries.size(), logSize + 1);
    EXPECT_EQ(LogTexts().back(), san);
    EXPECT_FALSE(g_gameFinished);
    EXPECT_EQ(g_gameResult, kNoResult);
  }
}

TEST_F(ComputerMoveTest, ComputersMateIsLoggedWithCheckAndFlagsTheMatedKing) {
  g_playerW = false;
  StartGameEngine();
  g_undoList = {{"h8h7", -1, 0}};  // a game in progress, to be forgotten
  SetGamePosition("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");

  std::string text;
  std::string san;
  CaptureStdout();
  {
    const ScopedSearchLimits limit(g_search, {.depth = 3});
    MakeComputerMove(text, san);
  }
  EXPECT_THAT(GetCapturedStdout(), HasSubstr("\nMate!!!\n"));
  EXPECT_EQ(text, "h8h1");  // a1a8 seen from Black's side
  EXPECT_EQ(san, "Ra8+");
  EXPECT_EQ(LogTexts(), std::vector<std::string>{"Ra8+"});
  EXPECT_TRUE(g_checkBlack);
  EXPECT_FALSE(g_checkWhite);
  EXPECT_EQ(g_gameResult, kResultComputerMates);
  EXPECT_TRUE(g_gameFinished);
  EXPECT_TRUE(g_undoList.empty());
  EXPECT_EQ(ConfigText().find("<undo"), std::string::npos);
}

TEST_F(ComputerMoveTest, ComputerWithoutALegalMoveMakesAndLogsNothing) {
  StartGameEngine();
  g_moveLog.Add("Qf7");
  // Black, the computer, is stalemated.
  SetGamePosition("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
  const std::string before = PositionToFen(g_pos);

  std::string text = "e2e4";
  std::string san = "Qf7";
  CaptureStdout();
  MakeComputerMove(text, san);
  EXPECT_THAT(GetCapturedStdout(), HasSubstr("1/2-1/2 {Draw: stalemate}"));
  EXPECT_EQ(text, "");
  EXPECT_EQ(san, "Qf7");
  EXPECT_EQ(LogTexts(), std::vector<std::string>{"Qf7"});
  EXPECT_EQ(PositionToFen(g_pos), before);
  EXPECT_EQ(g_gameResult, kNoResult);
}

}  // namespace
