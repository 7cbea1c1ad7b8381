/*
 * Tests the hint path, which runs a separate engine driver, g_engineDriver, beside the game's own
 * g_pos and g_search. A hint needs three calls in order: InitEngineFromIni reads Stilb.ini into
 * the driver's search settings and the shared eval and search parameters. ReplayGameMoves then
 * plays g_undoList onto g_hintPos in the engine's orientation, and ParseGoAndThink writes the hint
 * text. The tests cover a book move, replaying a promotion and a castling, skipping entries that
 * do not replay, declining at the end of a game, announcing mate, rereading the settings, and
 * sizing the hash table by device.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineDriverFixture.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"
#include "stilb/drivers/EngineDriver.h"
#include "stilb/drivers/GameEngineDriver.h"
#include "stilb/fen.h"
#include "stilb/hashtable.h"
#include "stilb/notation.h"
#include "stilb/think.h"

namespace {

using testing::HasSubstr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

using HintDriverTest = EngineDriverTest;

// A game with a promotion to a knight and a castling, in the engine's orientation: 1. e4 d5
// 2. exd5 c6 3. dxc6 Nf6 4. cxb7 e6 5. bxa8=N Be7 6. Nf3 O-O.
const std::vector<std::string> kPromotionAndCastling = {"e2e4",  "d7d5", "e4d5", "c7c6",
                                                        "d5c6",  "g8f6", "c6b7", "e7e6",
                                                        "b7a8n", "f8e7", "g1f3", "e8g8"};
// The position after the twelve moves: White to move, with only White keeping castling rights.
const char kAfterPromotionAndCastling[] = "Nnbq1rk1/p3bppp/4pn2/8/8/5N2/PPPP1PPP/RNBQKB1R w KQ -";

// The saved game of kPromotionAndCastling as the board records it for g_playerW: the
// promotion piece apart, the castling with its rook's move.
std::vector<UndoEntry> SavedPromotionAndCastling() {
  // Starts from the engine's move texts; entry 8 then drops the promotion letter and records the
  // knight as queen value 4. Entry 11 gets the rook's move appended, flipped for g_playerW.
  std::vector<std::string> moves = kPromotionAndCastling;
  moves[8] = "b7a8";
  std::vector<UndoEntry> entries = BoardEntries(moves);
  entries[8].queen = 4;
  entries[11].hod += FlipMove(g_playerW, "h8f8");
  return entries;
}

// What the board screen does for a hint.
std::string AskForHint() {
  // Settings first, then the replay, then the search; the text stays empty when no hint is given.
  InitEngineFromIni(g_engineDriver);
  ReplayGameMoves(g_engineDriver, g_undoList, g_playerW);
  std::string text;
  ParseGoAndThink(text, g_engineDriver);
  return text;
}

std::string AskForHintWithinDepth(int depth) {
  InitEngineFromIni(g_engineDriver);
  ReplayGameMoves(g_engineDriver, g_undoList, g_playerW);
  std::string text;
  // Caps the driver's search at the given depth only for the search made while `limit` lives.
  const ScopedSearchLimits limit(g_engineDriver.search, {.depth = depth});
  ParseGoAndThink(text, g_engineDriver);
  return text;
}

TEST_F(HintDriverTest, HintAtTheStartIsABookMove) {
  // A book of one line beginning with g1f3, so the opening hint must be its first move.
  WriteDocument("book.txt", "g1f3 d7d5\n");
  StartGameEngine();
  EXPECT_EQ(AskForHint(), "g1f3");
}

TEST_F(HintDriverTest, ReplayedGameGivesALegalHintAndLeavesTheGameAlone) {
  // Both orientations are run, because the saved entries are flipped by g_playerW.
  for (const bool playerW : {true, false}) {
    SCOPED_TRACE(playerW ? "player 1 white" : "player 1 black");
    g_playerW = playerW;
    StartGameEngine();
    // The game's own position gets e4 e5, so any change the hint made to g_pos would show in the
    // last checks.
    PlayUserMoves({"e2e4", "e7e5"});
    g_undoList = SavedPromotionAndCastling();
    const std::string gameBefore = PositionToFen(g_pos);
    const int gameUndoCount = g_pos.m_undoCount;

    CaptureStdout();
    // Depth 2 keeps the search short; the printed notation proves the promotion and the castling
    // were replayed as such.
    const std::string hint = AskForHintWithinDepth(2);
    const std::string printed = GetCapturedStdout();
    EXPECT_THAT(printed, HasSubstr("notation ai: bxa8=N\n"));
    EXPECT_THAT(printed, HasSubstr("notation ai: O-O\n"));

    // The hint was made on the replayed game; taken back, it is a legal move there.
    UndoMove(g_hintPos);
    EXPECT_EQ(PositionToFen(g_hintPos), kAfterPromotionAndCastling);
    const Move move = TextToMove(hint, g_hintPos);
    ASSERT_NE(move, 0u) << hint;
    EXPECT_EQ(DoMove(g_hintPos, move), 1);

    EXPECT_EQ(PositionToFen(g_pos), gameBefore);
    EXPECT_EQ(g_pos.m_undoCount, gameUndoCount);
  }
}

TEST_F(HintDriverTest, EntriesThatDoNotReplayAreSkipped) {
  StartGameEngine();
  // "zz", the illegal "e7e4" and the malformed "e7x5" are skipped without ending the replay; g1f3
  // still replays despite queen value 7, leaving Black to move.
  g_undoList = {{"e2e4", -1, 0}, {"zz", -1, 0},   {"e7e4", -1, 0},
                {"e7x5", -1, 0}, {"e7e5", -1, 0}, {"g1f3", -1, 7}};
  InitEngineFromIni(g_engineDriver);
  ReplayGameMoves(g_engineDriver, g_undoList, g_playerW);
  EXPECT_EQ(PositionToFen(g_hintPos), "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq -");
}

TEST_F(HintDriverTest, HintDeclinesAtAnyEndOfTheGame) {
  const std::vector<std::string>* lines[] = {&kFoolsMate, &kKnightsOutAndBack};
  for (const std::vector<std::string>* line : lines) {
    SCOPED_TRACE(line->back());
    StartGameEngine();
    g_undoList = BoardEntries(*line);
    CaptureStdout();
    EXPECT_EQ(AskForHint(), "");
    const std::string printed = GetCapturedStdout();
    // Without a "notation pc:" line, no engine move was printed for a finished game.
    EXPECT_EQ(printed.find("notation pc:"), std::string::npos);
  }
}

TEST_F(HintDriverTest, MateInTheReplayIsAnnounced) {
  StartGameEngine();
  g_undoList = BoardEntries(kFoolsMate);
  InitEngineFromIni(g_engineDriver);
  CaptureStdout();
  ReplayGameMoves(g_engineDriver, g_undoList, g_playerW);
  EXPECT_THAT(GetCapturedStdout(), HasSubstr("\nMate!!!\nnotation ai: Qh4\n"));
}

TEST_F(HintDriverTest, HintStartReadsTheSharedSettingsEveryTime) {
  StartGameEngine();
  // Only some keys are given; the checks below show that keys left out keep their built-in values,
  // such as Mobility and PruningMargin2.
  WriteResource("Stilb.ini",
                "HashMB=1\nLimitKnps=500\nMaterial=60\nDrawScore=-20\n"
                "NullMoveReduction=2\nLmrMinMoveNumber=6\n");
  InitEngineFromIni(g_engineDriver);
  EXPECT_EQ(g_engineDriver.search.LimitKnps, 500.0);
  EXPECT_EQ(g_engineDriver.search.m_entries, HashEntriesForMegabytes(1.0));
  EXPECT_EQ(g_evalWeights.Material, 60);
  EXPECT_EQ(g_evalWeights.DrawScore, -20);
  EXPECT_EQ(g_evalWeights.Mobility, EvalWeights{}.Mobility);
  EXPECT_EQ(g_searchParams.NullMoveReduction, 2);
  EXPECT_EQ(g_searchParams.LmrMinMoveNumber, 6);
  EXPECT_EQ(g_searchParams.PruningMargin2, SearchParams{}.PruningMargin2);
  // The opponent's own table is not touched.
  EXPECT_EQ(g_search.m_entries, HashEntriesForMegabytes(1.0));

  // A file without them puts the built-in values back.
  WriteResource("Stilb.ini", "HashMB=1\n");
  InitEngineFromIni(g_engineDriver);
  // A reread resets LimitKnps to 9999 rather than keeping the 500 from the previous file.
  EXPECT_EQ(g_engineDriver.search.LimitKnps, 9999.0);
  EXPECT_EQ(g_evalWeights.Material, EvalWeights{}.Material);
  EXPECT_EQ(g_evalWeights.DrawScore, EvalWeights{}.DrawScore);
  EXPECT_EQ(g_searchParams.NullMoveReduction, SearchParams{}.NullMoveReduction);
}

TEST_F(HintDriverTest, HintTableFollowsTheDeviceSize) {
  // The empty file gives no HashMB, so the table size follows g_hintSmallDevice: 16 MB on a small
  // device, 32 MB otherwise.
  WriteResource("Stilb.ini", "");
  g_hintSmallDevice = true;
  InitEngineFromIni(g_engineDriver);
  EXPECT_EQ(g_engineDriver.search.m_entries, HashEntriesForMegabytes(16.0));
  g_hintSmallDevice = false;
  InitEngineFromIni(g_engineDriver);
  EXPECT_EQ(g_engineDriver.search.m_entries, HashEntriesForMegabytes(32.0));
  // Give the memory back for the rest of the program.
  WriteResource("Stilb.ini", "HashMB=1\n");
  InitEngineFromIni(g_engineDriver);
}

}  // namespace
