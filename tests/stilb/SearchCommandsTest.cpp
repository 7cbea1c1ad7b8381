// Commands on standard input while the engine searches, fed through a pipe.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "EngineTestSupport.h"
#include "SearchTestSupport.h"
#include "StdioRedirect.h"
#include "stilb/console.h"
#include "stilb/notation.h"
#include "stilb/searchcommands.h"

namespace {

// White is to move at move 8, so the last test looks for "8. " in the printed line.
const char* const MIDDLEGAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 8";

class SearchCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Anything PrepareInput prints is captured and thrown away.
    CaptureStdout([] { PrepareInput(); });
    auto pos = TestPosition(MIDDLEGAME);
    PrepareSearch(*search, *pos);
    // As after the first iteration: there is a move to play.
    search->m_bestLine.moves[0] = TextToMove("d1c2", search->m_pos);
    search->m_bestLine.length = 1;
  }

  // Obeys one line and returns what it printed.
  std::string Obey(const std::string& line) {
    // Each call reads one whole line, so the newline is what lets the line be taken.
    stdinPipe.Write(line + "\n");
    return CaptureStdout([&] { HandleInputWhileSearching(*search); });
  }

  PipedStdin stdinPipe;
  std::unique_ptr<Search> search = NewTestSearch();
};

struct CommandCase {
  const char* line;
  bool stops;
  int32_t multiPv;
  const char* output;
};

class CommandTableTest : public SearchCommandsTest,
                         public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTableTest, ObeysOrIgnores) {
  const CommandCase& command = GetParam();
  EXPECT_EQ(Obey(command.line), command.output);
  EXPECT_EQ(search->m_stop, command.stops);
  EXPECT_EQ(search->MultiPV, command.multiPv);
  EXPECT_EQ(PollInput(), 0) << "the line was read whole";
}

// Only the exact first word counts: prefixes, extensions and a leading space fail, while text
// after stop is ignored. setoptio is accepted and setopti is not. The option name is
// case-sensitive, a non-numeric value sets MultiPV to 0, and a value past the int range clamps to
// INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Search, CommandTableTest,
    ::testing::Values(CommandCase{"stop", true, 1, ""}, CommandCase{"?", true, 1, ""},
                      CommandCase{"new", true, 1, ""}, CommandCase{"result", true, 1, ""},
                      CommandCase{"sto", false, 1, ""}, CommandCase{"stopp", false, 1, ""},
                      CommandCase{"resul", false, 1, ""}, CommandCase{"ne", false, 1, ""},
                      CommandCase{"quitx", false, 1, ""}, CommandCase{"uit", false, 1, ""},
                      CommandCase{"isready", false, 1, "readyok\n"},
                      CommandCase{"isread", false, 1, ""}, CommandCase{"", false, 1, ""},
                      CommandCase{" stop", false, 1, ""}, CommandCase{"stop now", true, 1, ""},
                      CommandCase{"setoption name MultiPV value 3", false, 3, ""},
                      CommandCase{"setoptio name MultiPV value 3", false, 3, ""},
                      CommandCase{"setopti name MultiPV value 3", false, 1, ""},
                      CommandCase{"setoption name Hash value 3", false, 1, ""},
                      CommandCase{"setoption name multipv value 3", false, 1, ""},
                      CommandCase{"setoption name MultiPV value many", false, 0, ""},
                      CommandCase{"setoption name MultiPV value 99999999999", false, INT_MAX, ""}));

class QuitTest : public SearchCommandsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(QuitTest, EndsTheProcessAtOnce) {
  stdinPipe.Write(std::string(GetParam()) + "\n");
  // quit and its prefixes end the process with status 0, so EXPECT_EXIT runs the call in a child
  // process.
  EXPECT_EXIT(HandleInputWhileSearching(*search), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Search, QuitTest, ::testing::Values("q", "qu", "quit"));

// Before the first iteration has finished there is no move to play, so no command is read.
TEST_F(SearchCommandsTest, NothingIsReadBeforeAnIterationFinished) {
  // With no finished iteration the call reads nothing, so the line stays in the pipe and PollInput
  // still reports it.
  search->m_bestLine.length = 0;
  EXPECT_EQ(Obey("stop"), "");
  EXPECT_FALSE(search->m_stop);
  EXPECT_EQ(PollInput(), 1);
}

TEST_F(SearchCommandsTest, OneLineAtATime) {
  stdinPipe.Write("isready\nstop\n");
  // The first call answers isready and leaves stop unread for the second call.
  EXPECT_EQ(CaptureStdout([&] { HandleInputWhileSearching(*search); }), "readyok\n");
  EXPECT_FALSE(search->m_stop);
  HandleInputWhileSearching(*search);
  EXPECT_TRUE(search->m_stop);
}

// A stop that arrives during the search ends it with the move of the last iteration that
// finished; "isready" is answered on the way and the search goes on.
TEST_F(SearchCommandsTest, StopDuringTheSearchPlaysTheLastFinishedIteration) {
  stdinPipe.Write("isready\nstop\n");
  auto pos = TestPosition(MIDDLEGAME);
  // Both commands are already waiting, so the search reads them while it runs.
  const ThinkOutcome outcome = ThinkAsTheGame(*search, *pos);

  EXPECT_EQ(PollInput(), 0) << "both commands were read";
  EXPECT_NE(outcome.output.find("readyok\n"), std::string::npos);
  ASSERT_FALSE(outcome.moveText.empty());
  EXPECT_EQ(outcome.moveText, MoveToCoordinateText(search->m_bestLine.moves[0]));

  const std::vector<std::string> lines = IterationLines(outcome.output);
  ASSERT_FALSE(lines.empty());
  // The last iteration line must carry the move number and the SAN of the move that was played.
  EXPECT_NE(lines.back().find("8. " + outcome.san), std::string::npos) << outcome.output;
  // The stop must end the search before depth 20.
  EXPECT_LT(search->m_depth, 20);
}

}  // namespace
