// The engine thinks on a thread of its own: the game goes on drawing frames and taking
// touches while the computer's reply or a hint is searched.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "BoardScreenFixture.h"
#include "ScreenFlowFixture.h"
#include "engine/CTimer.h"
#include "states/CBoard.h"
#include "states/CGS_Alert.h"
#include "states/CGS_Game.h"
#include "states/CGS_MainMenu.h"
#include "states/CGS_Pause.h"
#include "states/CLogList.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"
#include "stilb/drivers/EngineWorker.h"

namespace {

const CVector2 kPlay(387.5f, 343);  // the main menu's Play on a tablet

// A game saved in "config.cfg": one player on White (two players when twoPlayer), against
// the full strength, whose search takes its whole time.
std::string SavedGame(const std::vector<std::string>& moves, bool twoPlayer) {
  std::string text = std::string("<ConfigPack SoundFX=\"1\" Music=\"1\" TwoPlayer=\"") +
                     (twoPlayer ? "1" : "0") +
                     "\" PlayerW=\"1\" Strength=\"340\" Player1Score=\"0\" Player2Score=\"0\" "
                     "Player1Time=\"0\" Player2Time=\"0\">";
  for (const std::string& move : moves) {
    text += "<undo hod=\"" + move + "\" kill=\"-1\" queen=\"0\" />";
  }
  return text + "</ConfigPack>";
}

// The game's clock of the tests that stop it, moved by hand.
double g_testSeconds = 0;

// Out of every book: the engine searches for its full time.
const std::vector<std::string> kOffBook = {"a2a4", "h7h5", "h2h4"};

size_t SavedMoves(const std::string& config) {
  size_t count = 0;
  for (size_t at = config.find("<undo"); at != std::string::npos;
       at = config.find("<undo", at + 1)) {
    ++count;
  }
  return count;
}

class ThinkingWhileFramesRunTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(flow.Ready()); }

  // The saved game continued from the main menu; its first board frame has run.
  void Continue(const std::vector<std::string>& moves, bool twoPlayer) {
    flow.WriteConfig(SavedGame(moves, twoPlayer));
    flow.Start();
    ContinueAgain();
  }
  void ContinueAgain() {
    flow.Tap(kPlay);
    ASSERT_NE(nullptr, flow.Top<CGS_Alert>());
    flow.TapFolder("data/Menu/Alert/Continue");
    ASSERT_NE(nullptr, flow.Top<CGS_Game>());
    flow.Frame();  // the board's first update
  }
  // The spinner's starts (1) and stops (0) so far, in order.
  std::string SpinnerHistory() const {
    std::string history;
    for (const std::string& call : flow.ShellCalls()) {
      if (call.starts_with("animationSpinner ")) {
        history += call.back();
      }
    }
    return history;
  }

  ScreenFlow flow;
};

TEST_F(ThinkingWhileFramesRunTest, FramesGoOnWithTheSpinnerShownWhileTheReplyIsSearched) {
  Continue(kOffBook, false);
  ASSERT_TRUE(g_board.ComputerThinking());
  EXPECT_EQ("1", SpinnerHistory());
  flow.Frames(10);
  EXPECT_TRUE(g_board.ComputerThinking());
  EXPECT_EQ(kOffBook.size(), g_undoList.size());
  EXPECT_EQ("1", SpinnerHistory());

  // The player cannot move for the computer meanwhile, nor take back or ask for a hint.
  flow.Drag("b2", "b3");
  flow.TapFolder("data/Menu/Game/Undo");
  flow.TapFolder("data/Menu/Game/Help");
  EXPECT_EQ(kOffBook.size(), g_undoList.size());
  EXPECT_FALSE(g_board.undoPending);

  flow.FramesUntilReply();
  EXPECT_EQ(kOffBook.size() + 1, g_undoList.size());
  EXPECT_EQ(kOffBook.size() + 1, SavedMoves(flow.ConfigText()));
  EXPECT_EQ(kOffBook.size() + 1, g_moveLog.entries.size());
  EXPECT_EQ("10", SpinnerHistory());
}

TEST_F(ThinkingWhileFramesRunTest, MenuPausesAtOnceAndTheReplyLandsAfterResuming) {
  Continue(kOffBook, false);
  flow.TapFolder("data/Menu/Game/Menu");
  ASSERT_NE(nullptr, flow.Top<CGS_Pause>());
  EXPECT_TRUE(g_board.ComputerThinking());
  EXPECT_EQ(kOffBook.size(), g_undoList.size());

  flow.TapFolder("data/Menu/Pause/Resume");
  ASSERT_NE(nullptr, flow.Top<CGS_Game>());
  flow.FramesUntilReply();
  EXPECT_EQ(kOffBook.size() + 1, g_undoList.size());
}

TEST_F(ThinkingWhileFramesRunTest, LeavingStopsTheSearchKeepsNothingOfItAndContinueSearchesAgain) {
  Continue(kOffBook, false);
  ASSERT_TRUE(g_board.ComputerThinking());
  flow.TapFolder("data/Menu/Game/Menu");
  flow.TapFolder("data/Menu/Pause/MainMenu");
  ASSERT_NE(nullptr, flow.Top<CGS_MainMenu>());
  EXPECT_FALSE(g_engineWorker.Busy()) << "the search is stopped and joined";
  EXPECT_EQ("10", SpinnerHistory()) << "the spinner went with the pause menu";
  EXPECT_EQ(kOffBook.size(), g_undoList.size());
  EXPECT_EQ(kOffBook.size(), SavedMoves(flow.ConfigText()));
  EXPECT_EQ(kOffBook.size(), g_moveLog.entries.size());

  ContinueAgain();
  EXPECT_EQ(kOffBook.size(), g_undoList.size());
  EXPECT_TRUE(g_board.engineToMove);
  EXPECT_TRUE(g_board.ComputerThinking());
  flow.FramesUntilReply();
  EXPECT_EQ(kOffBook.size() + 1, SavedMoves(flow.ConfigText()));
}

TEST_F(ThinkingWhileFramesRunTest, AHintBetweenTwoPlayersLetsThemPlayOnAndIsDroppedOnceOutdated) {
  const std::vector<std::string> moves = {"a2a4", "h7h5", "h2h4", "a7a5"};
  Continue(moves, true);
  flow.TapFolder("data/Menu/Game/Help");
  EXPECT_TRUE(g_engineWorker.Busy());
  flow.Drag("b2", "b3");  // played while the hint searches
  EXPECT_EQ(moves.size() + 1, g_undoList.size());
  flow.FramesUntilTheEngineIsIdle();
  EXPECT_FALSE(g_hintShown) << "the hint was for the position before b3";

  flow.TapFolder("data/Menu/Game/Help");
  flow.FramesUntilTheEngineIsIdle();
  EXPECT_TRUE(g_hintShown);
}

// The hint asked for after a move (false) or a take-back (true), while the hint asked for
// before it still searches, answers the position on the board.
class OutdatedHintTest : public ThinkingWhileFramesRunTest,
                         public testing::WithParamInterface<bool> {};

TEST_P(OutdatedHintTest, AHintAskedForWhileAnOutdatedOneSearchesIsShown) {
  const std::vector<std::string> moves = {"a2a4", "h7h5", "h2h4", "a7a5"};
  Continue(moves, true);
  flow.TapFolder("data/Menu/Game/Help");
  if (GetParam()) {
    flow.TapFolder("data/Menu/Game/Undo");
    while (g_board.undoPending) {
      flow.Frame();
    }
  } else {
    flow.Drag("b2", "b3");
  }
  ASSERT_NE(moves.size(), g_undoList.size());
  ASSERT_TRUE(g_engineWorker.Busy()) << "the first hint still searches";
  flow.TapFolder("data/Menu/Game/Help");
  flow.FramesUntilTheEngineIsIdle();
  EXPECT_TRUE(g_hintShown);
}

INSTANTIATE_TEST_SUITE_P(AfterAMoveOrATakeBack, OutdatedHintTest, testing::Bool());

TEST_F(ThinkingWhileFramesRunTest, APlayersMoveDuringAHintEndsItAndTheComputerAnswers) {
  Continue({"a2a4", "h7h5"}, false);
  flow.TapFolder("data/Menu/Game/Help");
  EXPECT_TRUE(g_engineWorker.Busy());
  flow.Drag("h2", "h4");
  flow.FramesUntilReply();
  EXPECT_EQ(4u, g_undoList.size());
  EXPECT_FALSE(g_hintShown);
}

class ReplyPauseTest : public BoardScreenTest {
 protected:
  ReplyPauseTest() : m_previousClock(ReplaceTimerClock([] { return g_testSeconds; })) {}
  ~ReplyPauseTest() override { ReplaceTimerClock(m_previousClock); }

 private:
  TimerClock m_previousClock;
};

TEST_F(ReplyPauseTest, AnInstantReplyWaitsForTheShortPauseOnTheGamesClock) {
  ASSERT_TRUE(UseDevice("ipad"));
  WriteBook("e2e4 e7e5\n");
  StartBoardScreen();
  Drag("e2", "e4");
  Frame();
  ASSERT_TRUE(g_board.ComputerThinking());
  for (int i = 0; i < 1000000 && !g_engineWorker.Finished(); ++i) {
    Frame();  // the book answers at once
  }
  Frame(30);
  EXPECT_EQ(1u, g_undoList.size());
  g_testSeconds += 0.3;
  Frame();
  EXPECT_EQ(1u, g_undoList.size());
  g_testSeconds += 0.1;
  Frame();
  ASSERT_EQ(2u, g_undoList.size());
  EXPECT_EQ("e7e5", g_undoList.back().hod);
  EXPECT_FALSE(g_board.ComputerThinking());
}

// The spinner shows while a search runs for the board and nothing covers it. The game's clock
// stands still, so the computer's reply waits for its short pause as long as a test wants,
// however fast or slow the search runs.
class ThinkingSpinnerTest : public ThinkingWhileFramesRunTest {
 protected:
  ThinkingSpinnerTest() : m_previousClock(ReplaceTimerClock([] { return g_testSeconds; })) {}
  ~ThinkingSpinnerTest() override { ReplaceTimerClock(m_previousClock); }

  // Frames while the engine's thread works and nothing takes its result (an overlay is on
  // top): until it has finished, bounded by time as a person waits.
  void FramesUntilTheSearchHasEnded() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!g_engineWorker.Finished() && std::chrono::steady_clock::now() < giveUp) {
      flow.Frame();
    }
    ASSERT_TRUE(g_engineWorker.Finished());
  }

 private:
  TimerClock m_previousClock;
};

TEST_F(ThinkingSpinnerTest, AHintShowsTheSpinnerWhileItSearchesAndItGoesWhenTheHintLands) {
  Continue(kOffBook, true);
  flow.TapFolder("data/Menu/Game/Help");
  ASSERT_TRUE(g_engineWorker.Busy());
  EXPECT_EQ("1", SpinnerHistory());
  flow.FramesUntilTheEngineIsIdle();
  EXPECT_TRUE(g_hintShown);
  EXPECT_EQ("10", SpinnerHistory());
}

struct CoveringOverlay {
  const char* name;
  const char* open;   // the board's button that brings it
  const char* close;  // its button that takes it away
};

void PrintTo(const CoveringOverlay& overlay, std::ostream* out) {
  *out << overlay.name;
}

class SpinnerUnderOverlayTest : public ThinkingSpinnerTest,
                                public testing::WithParamInterface<CoveringOverlay> {};

TEST_P(SpinnerUnderOverlayTest, AnOverlayHidesTheSpinnerAndItComesBackWhileTheReplyIsStillToCome) {
  Continue(kOffBook, false);
  ASSERT_EQ("1", SpinnerHistory());
  flow.TapFolder(GetParam().open);
  EXPECT_EQ("10", SpinnerHistory()) << "the overlay's buttons stay clear";
  flow.Frames(5);
  EXPECT_EQ("10", SpinnerHistory());

  flow.TapFolder(GetParam().close);
  ASSERT_NE(nullptr, flow.Top<CGS_Game>());
  EXPECT_EQ("101", SpinnerHistory());
  g_testSeconds += 1.0;
  flow.FramesUntilReply();
  EXPECT_EQ(kOffBook.size() + 1, g_undoList.size());
  EXPECT_EQ("1010", SpinnerHistory());
}

// A test's name from its case's name.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    PauseAndMoveLog, SpinnerUnderOverlayTest,
    testing::Values(CoveringOverlay{"Pause", "data/Menu/Game/Menu", "data/Menu/Pause/Resume"},
                    CoveringOverlay{"MoveLog", "data/Menu/Game/Log", "data/Menu/LogGame/Close"}),
    CaseName<CoveringOverlay>);

struct SearchUnderPause {
  const char* name;
  bool hint;  // a hint between two players, else the computer's reply
  std::vector<std::string> moves;
};

void PrintTo(const SearchUnderPause& search, std::ostream* out) {
  *out << search.name;
}

class SearchEndedUnderPauseTest : public ThinkingSpinnerTest,
                                  public testing::WithParamInterface<SearchUnderPause> {};

TEST_P(SearchEndedUnderPauseTest, ResumingAfterTheSearchEndedLeavesTheSpinnerHiddenAndItLands) {
  const bool hint = GetParam().hint;
  const std::vector<std::string>& moves = GetParam().moves;
  Continue(moves, hint);
  if (hint) {
    flow.TapFolder("data/Menu/Game/Help");
  }
  ASSERT_EQ("1", SpinnerHistory());
  flow.TapFolder("data/Menu/Game/Menu");
  EXPECT_EQ("10", SpinnerHistory());
  FramesUntilTheSearchHasEnded();
  g_testSeconds += 1.0;
  flow.Frames(2);

  flow.TapFolder("data/Menu/Pause/Resume");
  ASSERT_NE(nullptr, flow.Top<CGS_Game>());
  flow.Frame();
  EXPECT_EQ("10", SpinnerHistory());
  EXPECT_FALSE(g_engineWorker.Busy()) << "taken at the first update after Resume";
  if (hint) {
    EXPECT_TRUE(g_hintShown);
  } else {
    EXPECT_EQ(moves.size() + 1, g_undoList.size());
  }
}

INSTANTIATE_TEST_SUITE_P(ReplyAndHint, SearchEndedUnderPauseTest,
                         // The book answers the reply at once; the hint searches its full
                         // time, so that it still runs when the pause comes.
                         testing::Values(SearchUnderPause{"Reply", false, {"e2e4"}},
                                         SearchUnderPause{"Hint", true, kOffBook}),
                         CaseName<SearchUnderPause>);

}  // namespace
