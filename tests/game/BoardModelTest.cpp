/*
 * Checks that the board screen's model keeps step with the engine and with the saved game. It
 * plays seeded random two-person games with take-backs in both orientations, and replays saved
 * games at start-up: a computer reply from the book, silent checks, and damaged games that are
 * dropped. It also covers the computer's underpromotion, when a gliding piece's grid square
 * changes, and that every kind of move is saved in exactly one write. Moves go straight into the
 * board as its input hands them over after a drop, with no touches. SaveRecorder hooks the durable
 * write's rename to capture config.cfg each time it is replaced.
 */
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BoardScreenFixture.h"
#include "platform/SafeFiles.h"
#include "states/BoardMoveText.h"
#include "states/CBoard.h"
#include "states/CLogList.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/SavedGameReplay.h"
#include "states/UndoEntry.h"
#include "stilb/drivers/GameEngineDriver.h"
#include "stilb/movegen.h"
#include "stilb/notation.h"

namespace {

// The legal moves of the engine's game copy, in the engine's orientation, the moves that
// change the board in more than one place (captures, castling, promotions) listed apart.
void LegalMoves(std::vector<std::string>& plain, std::vector<std::string>& special) {
  MoveList list;
  GenerateAllMoves(list, g_pos);
  for (int i = 0; i < list.count; ++i) {
    const Move move = list.moves[i].move;
    // SAN needs the position before the move, so it is taken before DoMove.
    const std::string san = MoveToSanText(move, g_pos);
    // A move that DoMove answers 0 for is left out without an UndoMove. Any other move is taken
    // back at once, so g_pos ends as it began.
    if (DoMove(g_pos, move) == 0) {
      continue;
    }
    UndoMove(g_pos);
    const std::string text = MoveToCoordinateText(move);
    // A fifth character is a promotion letter, an 'x' in SAN marks a capture (en passant included)
    // and a leading 'O' marks castling; e7e8q, exd6 and O-O all go to special.
    const bool isSpecial = text.size() > 4 || san.find('x') != std::string::npos || san[0] == 'O';
    (isSpecial ? special : plain).push_back(text);
  }
}

// Every save of config.cfg while it lives: the file as each save left it.
class SaveRecorder {
 public:
  // The hook renames as before. Only when the rename succeeded onto config.cfg's path does it read
  // the file back into saves; renames of other files are not recorded.
  explicit SaveRecorder(const TemporaryFolder& documents)
      : m_path(documents.File(kConfigFileName)),
        m_previous(
            ReplaceDurableWriteCalls({{}, [this, &documents](const char* from, const char* to) {
                                        const int result = std::rename(from, to);
                                        if (result == 0 && m_path == to) {
                                          saves.push_back(documents.Read(kConfigFileName));
                                        }
                                        return result;
                                      }})) {}
  ~SaveRecorder() { ReplaceDurableWriteCalls(m_previous); }
  // Copying is deleted because the hook holds this, and the destructor puts back the calls that
  // were in place.
  SaveRecorder(const SaveRecorder&) = delete;
  SaveRecorder& operator=(const SaveRecorder&) = delete;

  std::vector<std::string> saves;

 private:
  std::string m_path;
  DurableWriteCalls m_previous;
};

// The element a save writes for an undo entry.
std::string SavedElement(const UndoEntry& entry) {
  // For example, {"e2e4", -1, 0} gives <undo hod="e2e4" kill="-1" queen="0" />, the exact text
  // looked for in a save.
  return "<undo hod=\"" + entry.hod + "\" kill=\"" + std::to_string(entry.kill) + "\" queen=\"" +
         std::to_string(entry.queen) + "\" />";
}

// An undo entry recorded with player 1 on white, as the board records it with player 1 on
// `playerW`: each move of its text turned with the board.
UndoEntry InOrientation(bool playerW, UndoEntry entry) {
  // A castling entry has eight characters, the king's move and then the rook's, and each half is
  // turned separately. Any other entry turns its first five characters, which take in a promotion
  // letter. With playerW false, e8g8h8f8 becomes d1b1a1c1.
  const bool castling = entry.hod.size() == 8;
  const std::string rook = castling ? FlipMove(playerW, entry.hod.substr(4)) : "";
  entry.hod = FlipMove(playerW, entry.hod.substr(0, castling ? 4 : 5)) + rook;
  return entry;
}

class BoardModelTest : public BoardScreenTest {
 protected:
  void SetUp() override { ASSERT_TRUE(UseDevice("ipad")); }

  // Makes a move given in the engine's orientation as the board's input does once the piece
  // has been dropped (and, for a promotion, chosen).
  void MakeEngineOrientedMove(const std::string& text) {
    // The board takes only the from and to squares, in its own orientation. A promotion letter
    // goes separately as a piece type, 0 when there is none, and the frame after lets the board
    // act on the move.
    const std::string boardText = FlipMove(g_playerW, text);
    g_board.moveText = boardText.substr(0, 4);
    g_board.MakeHumanMove(text.size() > 4 ? PromotionFromLetter(text[4]) : 0);
    Frame();
  }
};

class BoardRandomGameTest : public BoardModelTest,
                            public testing::WithParamInterface<std::tuple<bool, unsigned>> {};

TEST_P(BoardRandomGameTest, BoardFollowsTheEngineThroughMovesAndTakeBacksAndReplaysTheSame) {
  // Each parameter pair is an orientation and a seed, which makes four games that are the same on
  // every run.
  g_playerW = std::get<0>(GetParam());
  g_twoPlayer = true;
  StartBoardScreen();
  std::mt19937 random(std::get<1>(GetParam()));
  // There are at most 160 steps, ending early if the game finishes.
  for (int step = 0; step < 160 && !g_gameFinished; ++step) {
    // When there is something to take back, about one step in five is a take-back.
    if (!g_undoList.empty() && random() % 5 == 0) {
      TapUndo();
    } else {
      std::vector<std::string> plain;
      std::vector<std::string> special;
      LegalMoves(plain, special);
      // Special moves are picked half the time when there are any, and always when there are no
      // plain ones, so captures, castling and promotions come up often.
      const std::vector<std::string>& from =
          !special.empty() && (plain.empty() || random() % 2 == 0) ? special : plain;
      ASSERT_FALSE(from.empty());
      MakeEngineOrientedMove(from[random() % from.size()]);
    }
    ASSERT_EQ(EnginePicture(), BoardPicture()) << "step " << step;
    // What the start-up's judge of a saved game accepts is what the board records.
    ASSERT_EQ(0u, FirstMoveThatDoesNotReplay(g_undoList, g_playerW)) << "step " << step;
    // Each non-empty square of the picture must match exactly one live piece, so captures and
    // take-backs may neither lose a piece nor leave one behind.
    int pieces = 0;
    for (const char c : BoardPicture()) {
      pieces += c != '.' ? 1 : 0;
    }
    ASSERT_EQ(pieces, static_cast<int>(g_pieces.size())) << "step " << step;
  }
  // A finished game is not restarted.
  if (g_gameFinished) {
    return;
  }
  const std::string picture = BoardPicture();
  const size_t logLength = g_moveLog.entries.size();
  const bool player1ToMove = g_board.player1ToMove;
  // Starting again with g_undoList as it stands must rebuild the same board, engine position, log
  // length and side to move.
  StartBoardScreen();
  EXPECT_EQ(picture, BoardPicture());
  EXPECT_EQ(picture, EnginePicture());
  EXPECT_EQ(logLength, g_moveLog.entries.size());
  EXPECT_EQ(player1ToMove, g_board.player1ToMove);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BoardRandomGameTest,
                         testing::Combine(testing::Bool(), testing::Values(2u, 3u)));

TEST_F(BoardModelTest, SavedGameReplaysWithTheComputerToAnswerThePlayersLastMove) {
  // The saved game ends with the player's g1f3, and the book line makes the computer's answer b8c6
  // known in advance.
  g_undoList = {{"e2e4", -1, 0}, {"e7e5", -1, 0}, {"g1f3", -1, 0}};
  WriteBook("e2e4 e7e5 g1f3 b8c6\n");
  StartBoardScreen();
  // The log holds the replayed moves before the reply is searched.
  EXPECT_EQ(3u, g_moveLog.entries.size());
  FramesUntilReply();
  FramesUntilLanded();
  ASSERT_EQ(4u, g_undoList.size());
  EXPECT_EQ("b8c6", g_undoList.back().hod);
  EXPECT_EQ(EnginePicture(), BoardPicture());
}

TEST_F(BoardModelTest, ASavedGameWithChecksComesBackSilently) {
  // d1h5 checks Black's king along the diagonal that f7f5 opened; replaying it must set
  // g_checkBlack yet play no sound or effect.
  g_undoList = {{"e2e4", -1, 0}, {"f7f5", -1, 0}, {"d1h5", -1, 0}};
  g_twoPlayer = true;
  StartBoardScreen();
  EXPECT_EQ(3u, g_moveLog.entries.size());
  EXPECT_TRUE(g_checkBlack);
  EXPECT_EQ(0, Played(kSoundCheck));
  EXPECT_TRUE(effects.empty());
}

TEST_F(BoardModelTest, DamagedSavedGameIsDroppedAndTheBoardShowsTheStart) {
  struct Case {
    const char* name;
    std::vector<UndoEntry> moves;
  };
  const Case cases[] = {
      {"a move the engine refuses", {{"e2e4", -1, 0}, {"e7e5", -1, 0}, {"e4e6", -1, 0}}},
      {"a capture of another piece than stands there",
       {{"e2e4", -1, 0}, {"d7d5", -1, 0}, {"e4d5", 2, 0}}},
      {"a rook's move after a move that is no castling", {{"e2e4a1a4", -1, 0}}},
      {"a promotion piece on a plain move", {{"e2e4", -1, CPiece::kQueen}}},
      {"a move from an empty square", {{"e3e4", -1, 0}}},
      {"a move that ends the game",
       {{"f2f3", -1, 0}, {"e7e5", -1, 0}, {"g2g4", -1, 0}, {"d8h4", -1, 0}}},
      {"an entry no board records", {{"e2e4", -1, 0}, {"z9e4", 9, 7}}},
  };
  // A backup with a different strength shows which file the settings were read from.
  const std::string backup = "<ConfigPack Strength=\"5\" />";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(0u, FirstMoveThatDoesNotReplay(c.moves, g_playerW));
    // Strength 99 is saved together with the damaged moves. Afterwards config.cfg must still give
    // 99 but no moves, and the backup must be untouched.
    g_strength = 99;
    g_undoList = c.moves;
    SaveConfig();  // what the file holds, when it can hold it
    documents.Write("config.cfg.bak", backup);
    testing::internal::CaptureStdout();
    StartBoardScreen();
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos,
              console.find("of the saved game does not replay; the saved game is dropped"));
    EXPECT_EQ(kStartPicture, BoardPicture());
    EXPECT_EQ(kStartPicture, EnginePicture());
    EXPECT_TRUE(g_undoList.empty());
    EXPECT_TRUE(g_moveLog.entries.empty());
    EXPECT_FALSE(g_gameFinished);
    EXPECT_EQ(kNoResult, g_gameResult);
    EXPECT_EQ(32u, g_pieces.size());
    EXPECT_EQ(backup, documents.Read("config.cfg.bak"));
    // A marker entry shows whether LoadConfig appends any moves from the file.
    g_undoList = {{"x", 0, 0}};
    LoadConfig();
    EXPECT_EQ(std::vector<UndoEntry>({{"x", 0, 0}}), g_undoList);  // no saved moves appended
    EXPECT_EQ(99, g_strength);

    g_undoList.clear();
    // The dropped game leaves a board that still takes moves.
    Drag("e2", "e4");
    EXPECT_EQ(1u, g_undoList.size());
  }
}

TEST_F(BoardModelTest, ComputersUnderpromotionLandsAsThePieceItNamed) {
  g_twoPlayer = true;
  StartBoardScreen();
  DragMoves({"a2a3", "h7h5", "a3a4", "h5h4", "g2g4", "h4g3", "a4a5", "g3h2", "a5a6"});
  std::string notation;
  ASSERT_EQ(1, MakeUserMove("h2g1n", notation));
  g_board.engineNotation = notation;
  // kQueen is passed, yet the entry and the landed piece follow the move text's 'n': a knight
  // taken on g1 and a knight made, shown as 'n' at index 62.
  g_board.ApplyEngineMove("h2g1n", CPiece::kQueen);
  EXPECT_EQ((UndoEntry{"h2g1n", CPiece::kKnight, CPiece::kKnight}), g_undoList.back());
  FramesUntilLanded();
  Frame();
  EXPECT_EQ('n', BoardPicture()[62]);
  EXPECT_EQ(EnginePicture(), BoardPicture());
}

TEST_F(BoardModelTest, GlideChangesTheGridOnlyWhenItLandsAndTakeBackAtOnce) {
  g_twoPlayer = true;
  StartBoardScreen();
  // This is g1's knight at file 6, rank 0; StartMove sends it towards f3 at (5, 2).
  CPiece& knight = *g_board.PieceAt(6, 0);
  knight.StartMove(5, 2, 0);
  knight.FinishMove();  // not advanced yet: left alone
  EXPECT_TRUE(knight.moving);
  EXPECT_EQ(&knight, g_board.PieceAt(6, 0));
  knight.Update();
  EXPECT_EQ(&knight, g_board.PieceAt(6, 0));
  // Once the piece has advanced, FinishMove lands it. Only then does the grid move it from (6, 0)
  // to (5, 2), and no piece is left moving.
  knight.FinishMove();
  EXPECT_FALSE(knight.moving);
  EXPECT_FALSE(g_pieceMoving);
  EXPECT_EQ(&knight, g_board.PieceAt(5, 2));
  EXPECT_EQ(nullptr, g_board.PieceAt(6, 0));

  // A glide back changes the grid at once while the piece still glides, and it lands with no
  // offset left.
  knight.StartMoveBack(6, 0, 0);
  EXPECT_EQ(&knight, g_board.PieceAt(6, 0));
  EXPECT_TRUE(g_pieceMoving);
  FramesUntilLanded();
  EXPECT_EQ(0.0f, knight.offset.x);
}

// Each kind of move the board records in more than one step reaches the file in one save,
// whole: a save never holds half a move, whichever side player 1 takes.
TEST_F(BoardModelTest, EveryKindOfMoveIsSavedOnceAndWhole) {
  const struct {
    const char* name;
    std::vector<std::string> before;  // real moves, White's first
    std::string move;
    UndoEntry recorded;  // with player 1 on white
  } cases[] = {
      {"White castles short",
       {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6"},
       "e1g1",
       {"e1g1h1f1", -1, 0}},
      {"White castles long",
       {"d2d4", "d7d5", "b1c3", "b8c6", "c1f4", "c8f5", "d1d2", "d8d7"},
       "e1c1",
       {"e1c1a1d1", -1, 0}},
      {"Black castles short",
       {"e2e4", "e7e5", "g1f3", "g8f6", "f1c4", "f8c5", "b1c3"},
       "e8g8",
       {"e8g8h8f8", -1, 0}},
      {"Black castles long",
       {"d2d4", "d7d5", "b1c3", "b8c6", "c1f4", "c8f5", "d1d2", "d8d7", "e2e3"},
       "e8c8",
       {"e8c8a8d8", -1, 0}},
      {"White castles short with check",
       {kShortCastlingWithCheck.begin(), kShortCastlingWithCheck.end() - 1},
       "e1g1",
       {"e1g1h1f1", -1, 0}},
      {"an en-passant capture", {"e2e4", "a7a6", "e4e5", "d7d5"}, "e5d6", {"e5d6", -1, 0}},
      {"a promotion taking a rook",
       {"a2a4", "b7b5", "a4b5", "a7a6", "b5a6", "c8b7", "a6b7", "g7g6"},
       "b7a8q",
       {"b7a8q", CPiece::kRook, CPiece::kQueen}},
      {"an underpromotion taking a knight",
       {"a2a3", "h7h5", "a3a4", "h5h4", "g2g4", "h4g3", "a4a5", "g3h2", "a5a6"},
       "h2g1n",
       {"h2g1n", CPiece::kKnight, CPiece::kKnight}},
  };
  // Every case runs in both orientations, and the list is cleared before each start so that no
  // earlier case is replayed.
  for (const bool playerW : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (playerW ? ", player 1 on white" : ", player 1 on black"));
      g_playerW = playerW;
      g_twoPlayer = true;
      g_undoList.clear();
      StartBoardScreen();
      for (const std::string& move : c.before) {
        MakeEngineOrientedMove(move);
      }
      ASSERT_EQ(c.before.size(), g_undoList.size());
      // The expected entry is worked out, and the recorder made, only after the earlier moves, so
      // saves holds only the move under test.
      const UndoEntry recorded = InOrientation(playerW, c.recorded);
      SaveRecorder recorder(documents);
      MakeEngineOrientedMove(c.move);
      ASSERT_EQ(c.before.size() + 1, g_undoList.size());
      EXPECT_EQ(recorded, g_undoList.back());
      // There must be exactly one save, and the move's whole entry must be the last element before
      // the closing tag.
      ASSERT_EQ(1u, recorder.saves.size());
      EXPECT_NE(std::string::npos,
                recorder.saves[0].find(SavedElement(recorded) + "\n</ConfigPack>"))
          << recorder.saves[0];
    }
  }
}

// The computer's castling too, saved once with the time the computer took.
TEST_F(BoardModelTest, TheComputersCastlingIsSavedOnceAndWhole) {
  g_undoList = {{"e2e4", -1, 0}, {"e7e5", -1, 0}, {"g1f3", -1, 0}, {"g8f6", -1, 0},
                {"f1c4", -1, 0}, {"f8c5", -1, 0}, {"b1c3", -1, 0}};
  // The book's eighth move makes the computer castle short.
  WriteBook("e2e4 e7e5 g1f3 g8f6 f1c4 f8c5 b1c3 e8g8\n");
  StartBoardScreen();
  // The recorder is made after start-up, so only the saves that follow the computer's reply are
  // counted.
  SaveRecorder recorder(documents);
  FramesUntilReply();
  FramesUntilLanded();
  ASSERT_EQ(8u, g_undoList.size());
  // The computer's castling is recorded as a single entry, the king's move and then the rook's.
  EXPECT_EQ((UndoEntry{"e8g8h8f8", -1, 0}), g_undoList.back());
  ASSERT_EQ(1u, recorder.saves.size());
  EXPECT_NE(std::string::npos, recorder.saves[0].find(SavedElement(g_undoList.back())));
}

}  // namespace
