/*
 * Tests the engine driver through the game's globals. InitGameEngine restarts the position and
 * sizes the hash table from the settings file. MakeUserMove plays or refuses board text and sets
 * the result, the check flags and the sound, TakeBackMove walks back one half-move, and FlipMove
 * maps board text to engine orientation. The fixture resets the globals once per test, so tests
 * that loop over cases reset the result, finished flag or undo list themselves before each
 * StartGameEngine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineDriverFixture.h"
#include "states/CLogList.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"
#include "stilb/drivers/EngineDriver.h"
#include "stilb/drivers/GameEngineDriver.h"
#include "stilb/fen.h"
#include "stilb/hashtable.h"
#include "stilb/strength.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

using GameEngineDriverTest = EngineDriverTest;

// Only four fields, with no move counters, matching how PositionToFen writes a position here.
const char kStartFen[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

// Sam Loyd's ten-move stalemate: after 10. Qe6 Black has no move and is not in check.
const std::vector<std::string> kShortestStalemate = {
    "e2e3", "a7a5", "d1h5", "a8a6", "h5a5", "h7h5", "h2h4", "a6h6", "a5c7", "f7f6",
    "c7d7", "e8f7", "d7b7", "d8d3", "b7b8", "d3h7", "b8c8", "f7g6", "c8e6"};

TEST_F(GameEngineDriverTest, PlayersMateEndsTheGameAndForgetsTheSavedGame) {
  StartGameEngine();
  // Captured so the notation and mate lines the driver prints can be searched.
  CaptureStdout();
  const std::vector<std::string> notations = PlayUserMoves(kScholarsMate);
  const std::string printed = GetCapturedStdout();

  EXPECT_EQ(notations, (std::vector<std::string>{"e4", "e5", "Bc4", "Nc6", "Qh5", "Nf6", "Qxf7+"}));
  EXPECT_EQ(g_gameResult, kResultPlayerMates);
  EXPECT_TRUE(g_gameFinished);
  EXPECT_TRUE(g_undoList.empty());
  // The config file is still written, but it holds no undo entries once the game is over.
  EXPECT_NE(ConfigText().find("<ConfigPack"), std::string::npos);
  EXPECT_EQ(ConfigText().find("<undo"), std::string::npos);
  // The mated king shows check.
  EXPECT_TRUE(g_checkBlack);
  EXPECT_FALSE(g_checkWhite);
  EXPECT_NE(printed.find("notation my: Qxf7+\n"), std::string::npos);
  EXPECT_NE(printed.find("\nMate!!!\n"), std::string::npos);
  // The game-over screen sounds the end; a mate plays no "check".
  EXPECT_TRUE(m_effects.empty());
}

struct TwoPlayerMate {
  bool playerW;
  std::vector<std::string> line;
  int result;
  bool whiteMated;
};

TEST_F(GameEngineDriverTest, TwoPlayerMateNamesThePlayerWhoGaveIt) {
  // The mating side maps to a player by g_playerW: with player 1 as White, White's mate is player
  // 1's, and with player 1 as Black the same line is player 2's; whiteMated says which king shows
  // check.
  const TwoPlayerMate cases[] = {
      {true, kScholarsMate, kResultPlayer1Mates, false},
      {true, kFoolsMate, kResultPlayer2Mates, true},
      {false, kScholarsMate, kResultPlayer2Mates, false},
      {false, kFoolsMate, kResultPlayer1Mates, true},
  };
  for (const TwoPlayerMate& c : cases) {
    SCOPED_TRACE(testing::Message() << "player 1 white " << c.playerW << ", " << c.line.back());
    g_twoPlayer = true;
    g_playerW = c.playerW;
    // Reset by hand for each case, because the fixture clears these only once per test.
    g_gameResult = kNoResult;
    g_gameFinished = false;
    g_undoList.clear();
    StartGameEngine();
    PlayUserMoves(c.line);
    EXPECT_EQ(g_gameResult, c.result);
    EXPECT_TRUE(g_gameFinished);
    EXPECT_TRUE(g_undoList.empty());
    EXPECT_EQ(g_checkWhite, c.whiteMated);
    EXPECT_EQ(g_checkBlack, !c.whiteMated);
  }
}

TEST_F(GameEngineDriverTest, StalemateIsADrawInEitherMode) {
  for (const bool twoPlayer : {false, true}) {
    SCOPED_TRACE(twoPlayer ? "two players" : "one player");
    g_twoPlayer = twoPlayer;
    g_gameResult = kNoResult;
    g_gameFinished = false;
    StartGameEngine();
    const std::vector<std::string> notations = PlayUserMoves(kShortestStalemate);
    EXPECT_EQ(notations.back(), "Qe6");
    EXPECT_EQ(g_gameResult, kResultStalemate);
    EXPECT_TRUE(g_gameFinished);
    EXPECT_TRUE(g_undoList.empty());
    EXPECT_FALSE(g_checkWhite);
    EXPECT_FALSE(g_checkBlack);
  }
}

TEST_F(GameEngineDriverTest, RefusedMoveChangesNothing) {
  StartGameEngine();
  // After 1. e4 e5 2. Qh5 the pawn on f7 is pinned to its king.
  PlayUserMoves({"e2e4", "e7e5", "d1h5"});
  // The position, its undo depth and hash are kept so each refused text below can be shown to
  // leave all three untouched.
  const std::string before = PositionToFen(g_pos);
  const int undoCount = g_pos.m_undoCount;
  const uint64_t hash = g_pos.m_hash;
  const size_t logSize = g_moveLog.entries.size();
  // Each is refused for its own reason: f7f6 exposes the king, e5e4 is blocked, d7d4 is too far
  // for a pawn, e2 is empty, e9 is off the board, the next four are too short or not squares, Nf6
  // is notation, and g8f6x carries a fifth character that is no piece.
  for (const std::string text :
       {"f7f6", "e5e4", "d7d4", "e2e4", "e8e9", "", "e7", "e7e", "zzzz", "Nf6", "g8f6x"}) {
    SCOPED_TRACE(text);
    // Seeded so the test sees that a refused move leaves san as it was.
    std::string san = "previous";
    CaptureStdout();
    EXPECT_EQ(MakeUserMove(text, san), 0);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(san, "previous");
    EXPECT_EQ(PositionToFen(g_pos), before);
    EXPECT_EQ(g_pos.m_undoCount, undoCount);
    EXPECT_EQ(g_pos.m_hash, hash);
  }
  EXPECT_EQ(g_moveLog.entries.size(), logSize);
  EXPECT_EQ(g_gameResult, kNoResult);
  EXPECT_TRUE(m_effects.empty());
}

TEST_F(GameEngineDriverTest, CheckRaisesTheFlagOfTheSideToMoveAndPlaysCheck) {
  StartGameEngine();
  std::vector<std::string> notations = PlayUserMoves({"e2e4", "f7f6", "d1h5"});
  EXPECT_EQ(notations.back(), "Qh5+");
  EXPECT_TRUE(g_checkBlack);
  EXPECT_FALSE(g_checkWhite);
  // Only the checking move plays a sound.
  EXPECT_EQ(m_effects, std::vector<int>{kSoundCheck});

  notations = PlayUserMoves({"g7g6"});
  EXPECT_EQ(notations.back(), "g6");
  EXPECT_FALSE(g_checkBlack);
  // The reply that meets the check plays nothing, so the list still holds the single check effect.
  EXPECT_EQ(m_effects, std::vector<int>{kSoundCheck});
}

TEST_F(GameEngineDriverTest, TakeBackMoveUndoesOneHalfMoveAndNothingAtTheStart) {
  StartGameEngine();
  PlayUserMoves({"e2e4", "e7e5"});
  // One take back returns to the position after 1. e4; the third, made at the start position, does
  // nothing.
  TakeBackMove();
  EXPECT_EQ(PositionToFen(g_pos), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3");
  TakeBackMove();
  TakeBackMove();
  EXPECT_EQ(PositionToFen(g_pos), kStartFen);
  EXPECT_EQ(g_pos.m_undoCount, 0);
}

// Far longer than the engine keeps on its undo stack: every move can still be taken back,
// through every position the game passed, and the game goes on from its start.
TEST_F(GameEngineDriverTest, AGameOfAnyLengthIsTakenBackToItsStart) {
  StartGameEngine();
  CaptureStdout();
  // passed[i] holds the position after i plies, starting with the one before any move.
  std::vector<std::string> passed = {PositionToFen(g_pos)};
  const std::vector<std::string> opening = {"e2e4", "e7e5", "d2d4", "d7d5"};
  for (const std::string& move : opening) {
    PlayUserMoves({move});
    passed.push_back(PositionToFen(g_pos));
  }
  // MakeUserMove is called directly, so no undo entries or config saves are made; with g_playerW
  // true, board text equals engine text. Eight plies are added per pass until at least 2600
  // positions are held.
  while (passed.size() < 2600) {
    for (const std::string& move : kKnightsOutAndBack) {
      std::string san;
      ASSERT_EQ(MakeUserMove(move, san), 1) << "ply " << passed.size();
      passed.push_back(PositionToFen(g_pos));
    }
  }
  // ply counts down from the next-to-last index to 0, comparing after each take back with the
  // position one ply earlier.
  for (size_t ply = passed.size() - 1; ply-- > 0;) {
    TakeBackMove();
    ASSERT_EQ(PositionToFen(g_pos), passed[ply]) << "back at ply " << ply;
  }
  GetCapturedStdout();
  std::string san;
  // Back at the start, a fresh move is still accepted and named as usual.
  EXPECT_EQ(MakeUserMove("g1f3", san), 1);
  EXPECT_EQ(san, "Nf3");
}

TEST_F(GameEngineDriverTest, InitGameEngineStartsAFreshGameWithTheTableOfTheSettingsFile) {
  StartGameEngine();
  PlayUserMoves({"e2e4"});
  // A second start drops the played move and builds the table again from HashMB=1 in the fixture's
  // settings file.
  StartGameEngine();
  EXPECT_EQ(PositionToFen(g_pos), kStartFen);
  EXPECT_EQ(g_pos.m_undoCount, 0);
  EXPECT_EQ(g_search.m_entries, HashEntriesForMegabytes(1.0));
}

TEST_F(GameEngineDriverTest, TableDefaultsToTheDeviceSize) {
  // With no HashMB line, the table size follows the second InitGameEngine argument: 16 MB when
  // true, 32 MB when false.
  WriteResource("Stilb.ini", "Material=60\n");
  InitGameEngine(DocumentsFolderPath(), true);
  EXPECT_EQ(g_search.m_entries, HashEntriesForMegabytes(16.0));
  InitGameEngine(DocumentsFolderPath(), false);
  EXPECT_EQ(g_search.m_entries, HashEntriesForMegabytes(32.0));
  // Only the hint engine's start reads the weights.
  EXPECT_EQ(g_evalWeights.Material, EvalWeights{}.Material);
}

// Whether search holds a level's limits and skill.
void ExpectLevel(const Search& search, int level) {
  // The level's single time is expected as both the hard and the soft limit.
  const StrengthLevel& expected = StrengthLevelAt(level);
  EXPECT_EQ(search.m_depthLimit, expected.depth) << "level " << level;
  EXPECT_EQ(search.m_nodeLimit, expected.nodes) << "level " << level;
  EXPECT_EQ(search.m_hardTime, expected.timeMs) << "level " << level;
  EXPECT_EQ(search.m_softTime, expected.timeMs) << "level " << level;
  EXPECT_EQ(search.m_skillMargin, expected.skillMargin) << "level " << level;
}

TEST_F(GameEngineDriverTest, TheStrengthKnobSetsTheOpponentsLevelAndTheHintStaysAtFullStrength) {
  const struct {
    int knob;
    int level;
  } cases[] = {{0, 0}, {172, 5}, {200, 5}, {340, kFullStrengthLevel}, {0, 0}};
  for (const auto& c : cases) {
    g_strength = c.knob;
    CaptureStdout();
    StartGameEngine();
    // Starts the hint engine too, whose search must stay at full strength whatever the knob says.
    InitEngineFromIni(g_engineDriver);
    GetCapturedStdout();
    ExpectLevel(g_search, c.level);
    ExpectLevel(g_engineDriver.search, kFullStrengthLevel);
  }
}

struct FlipCase {
  bool playerW;
  std::string text;
  std::string flipped;
};

TEST(FlipMove, TurnsBoardTextIntoEngineTextAndBack) {
  // With playerW false, each file is mirrored a..h to h..a and each rank r becomes 9-r in the
  // first four characters, and a fifth is copied unchanged; with playerW true, the text comes back
  // unchanged.
  const FlipCase cases[] = {
      {false, "e1g1", "d8b8"}, {false, "e2e4", "d7d5"},        {false, "a7a8q", "h2h1q"},
      {false, "h1a8", "a8h1"}, {false, "e1g1h1f1", "d8b8h"},  // nothing after the fifth character
      {false, "i2e4", "7d5"},                                 // no file letter outside a..h
      {false, "e0e4", "d9d5"},                                // 9 for a rank outside 1..8
      {true, "e2e4", "e2e4"},  {true, "e1g1h1f1", "e1g1h1f1"},
  };
  for (const FlipCase& c : cases) {
    EXPECT_EQ(FlipMove(c.playerW, c.text), c.flipped) << c.text;
  }
}

TEST(FlipMove, TwiceRestoresEveryMoveText) {
  for (const std::string text : {"e2e4", "a1h8", "h8a1", "b7b8n", "d2d1r", "g7h8b"}) {
    for (const bool playerW : {false, true}) {
      // Mirroring twice gives back the original, promotion letter included.
      EXPECT_EQ(FlipMove(playerW, FlipMove(playerW, text)), text) << text << " " << playerW;
    }
  }
}

TEST(FlipMove, ShortTextGivesNoText) {
  // Texts shorter than four characters give empty text for either side.
  for (const std::string text : {"", "e", "e2", "e2e"}) {
    for (const bool playerW : {false, true}) {
      EXPECT_EQ(FlipMove(playerW, text), "") << "'" << text << "' " << playerW;
    }
  }
}

}  // namespace
