/*
 * Drives whole board screens through the BoardScreenTest fixture: the computer answers from a book
 * written for each test, moves are made by dragging pieces, and frames are stepped until the
 * computer replies and pieces land. The tests cover the game-over screen, sounds, castling glides,
 * the saved game across pause, main menu and continue, take backs left mid-glide, score counting,
 * held pieces, clock text and clock timing. SavedMoves reads config.cfg back with TinyXML, so the
 * file itself is compared and not only g_undoList.
 */
#include <tinyxml.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "BoardScreenFixture.h"
#include "engine/Canvas.h"
#include "states/CBoard.h"
#include "states/CGS_Alert.h"
#include "states/CGS_Game.h"
#include "states/CGS_GameOver.h"
#include "states/CGS_MainMenu.h"
#include "states/CGS_Pause.h"
#include "states/CLogList.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"
#include "stilb/think.h"

namespace {

const std::vector<std::string> kScholarsMate = {"e2e4", "e7e5", "f1c4", "b8c6",
                                                "d1h5", "g8f6", "h5f7"};
const std::vector<std::string> kFoolsMate = {"f2f3", "e7e5", "g2g4", "d8h4"};

// Joins moves with single spaces into one newline-ended line: {"e2e4", "e7e5"} gives "e2e4
// e7e5\n", and an empty list gives "\n".
std::string BookLine(const std::vector<std::string>& moves) {
  std::string line;
  for (const std::string& move : moves) {
    line += (line.empty() ? "" : " ") + move;
  }
  return line + "\n";
}

class GameScreenTest : public BoardScreenTest {
 protected:
  // The player's moves of a line, each answered from the book by the computer, which opens
  // the line when player 1 plays black.
  void PlayAgainstTheBook(const std::vector<std::string>& line, size_t playerMoves) {
    // Waits first so that a computer playing White has opened before the player's first drag.
    FramesUntilReply();
    FramesUntilLanded();
    for (size_t i = 0; i < playerMoves; ++i) {
      DragPlayersMove(line, i);
      FramesUntilReply();
      FramesUntilLanded();
    }
  }
  // The player's move of that number (from 0) in a line against the computer.
  void DragPlayersMove(const std::vector<std::string>& line, size_t number) {
    // Index 2*number when player 1 plays White, the odd index after it when Black: as Black,
    // number 1 is line[3].
    const std::string& move = line[2 * number + (g_playerW ? 0 : 1)];
    // Characters 0-1 are the from square and 2-3 the to square.
    Drag(move.substr(0, 2), move.substr(2, 2));
  }
  // A new board screen whose computer answers from that line alone.
  void StartAgainstTheBook(const std::vector<std::string>& line) {
    // Cleared so the new board does not continue a saved game.
    g_undoList.clear();
    g_book = Book{};  // read again at the engine's start
    WriteBook(BookLine(line));
    StartBoardScreen();
  }
  // The moves of the game saved in "config.cfg", as the board recorded them.
  std::vector<UndoEntry> SavedMoves() const {
    TiXmlDocument document;
    document.Parse(documents.Read(kConfigFileName).c_str());
    // A missing or unparsable pack gives no moves.
    const TiXmlElement* const pack = document.FirstChildElement("ConfigPack");
    std::vector<UndoEntry> moves;
    for (const TiXmlElement* undo = pack != nullptr ? pack->FirstChildElement("undo") : nullptr;
         undo != nullptr; undo = undo->NextSiblingElement("undo")) {
      UndoEntry& move = moves.emplace_back();
      const char* const hod = undo->Attribute("hod");
      move.hod = hod != nullptr ? hod : "";
      // An absent attribute leaves kill or queen at the default the new entry was made with.
      undo->Attribute("kill", &move.kill);
      undo->Attribute("queen", &move.queen);
    }
    return moves;
  }
  // Play on the main menu, pressed and released in separate frames.
  void TapPlayButton() {
    Press(387.5f, 343.0f);
    Frame();
    Release(387.5f, 343.0f);
    Frame();
  }
};

TEST_F(GameScreenTest, WholeGameAgainstTheComputerEndsOnTheGameOverScreenAndClosingItCounts) {
  ASSERT_TRUE(UseDevice("ipad"));
  WriteBook(BookLine(kScholarsMate));
  StartBoardScreen();
  PlayAgainstTheBook(kScholarsMate, 3);
  // Three player moves and three book replies make six entries.
  ASSERT_EQ(6u, g_undoList.size());
  // Qxf7 mates, so the game-over screen is on top after one frame.
  Drag("h5", "f7");
  Frame();
  ASSERT_TRUE(TopIs<CGS_GameOver>());
  EXPECT_EQ(kResultPlayerMates, g_gameResult);
  EXPECT_EQ((std::pair<size_t, size_t>{0, 3}), CGS_GameOver::ShownResult());  // Mate, Player1Win
  EXPECT_EQ(1, Played(kSoundWin));
  EXPECT_EQ(0, Played(kSoundLoose));
  EXPECT_TRUE(g_checkBlack);
  // The finished game's saved moves are dropped, while the log keeps all seven half-moves.
  EXPECT_TRUE(g_undoList.empty());
  EXPECT_EQ(7u, g_moveLog.entries.size());

  TapButton("data/Menu/GameOver/Close");
  EXPECT_TRUE(TopIs<CGS_Game>());
  // The score is counted only when the game-over screen closes, and the result is then cleared so
  // it is neither counted nor shown again.
  EXPECT_EQ(1, g_player1Score);
  EXPECT_EQ(0, g_player2Score);
  EXPECT_EQ(kNoResult, g_gameResult);
  Frame(3);
  EXPECT_TRUE(TopIs<CGS_Game>());  // shown once per finished game

  // The finished game takes nothing back and asks for no hint.
  TapBoardButton("data/Menu/Game/Undo");
  TapBoardButton("data/Menu/Game/Help");
  EXPECT_FALSE(g_board.undoPending);
  EXPECT_FALSE(g_hintShown);
}

TEST_F(GameScreenTest, TheMatingMoveLandsWithoutAKnock) {
  ASSERT_TRUE(UseDevice("ipad"));
  struct Case {
    const char* name;
    std::vector<std::string> line;
    bool playerMates;
    int effect;
  };
  const Case cases[] = {
      {"the player's mate, placed at once", kScholarsMate, true, kSoundWin},
      {"the computer's mate, gliding", kFoolsMate, false, kSoundLoose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAgainstTheBook(c.line);
    // Player moves in the line, rounded up: 7 moves give 4, the player mating with the fourth; 4
    // moves give 2, the computer mating after the second.
    const size_t playerMoves = (c.line.size() + 1) / 2;
    PlayAgainstTheBook(c.line, playerMoves - 1);
    // Effects are cleared just before the mating move: before the drag when the player mates,
    // after it when the computer's reply mates, so only the mate's own sounds count.
    if (c.playerMates) {
      effects.clear();
    }
    DragPlayersMove(c.line, playerMoves - 1);
    if (!c.playerMates) {
      effects.clear();
      FramesUntilReply();
    }
    FramesUntilLanded();
    Frame();
    ASSERT_TRUE(TopIs<CGS_GameOver>());
    EXPECT_EQ(0, Played(kSoundKnock));
    EXPECT_EQ(1, Played(c.effect));
    TapButton("data/Menu/GameOver/Close");
  }
}

// The frame that opens the board reads no book, which for a player's large book could hold the
// window for seconds: the computer's first reply reads it, on the engine's thread, and answers
// from it; a later board reads no file again.
TEST_F(GameScreenTest, TheBookIsReadByTheFirstReplyNotByTheFrameThatOpensTheBoard) {
  ASSERT_TRUE(UseDevice("ipad"));
  g_playerW = false;
  // Player 1 is Black, so the computer opens, and c4 can only come from the book.
  StartAgainstTheBook({"c2c4", "e7e5"});
  EXPECT_FALSE(g_book.m_loaded) << "read by the board's opening";
  FramesUntilReply();
  EXPECT_TRUE(g_book.m_loaded);
  EXPECT_EQ("c4", g_board.engineNotation);

  // g_book is not reset here, so the book already read stays in use and the new first move is
  // ignored.
  WriteBook(BookLine({"d2d4"}));
  g_undoList.clear();
  StartBoardScreen();
  FramesUntilReply();
  EXPECT_EQ("c4", g_board.engineNotation) << "the book is read once per run";
}

// The computer's castling glides the rook beside the king, whether it gives check or not; and
// its move clears a hint still shown.
TEST_F(GameScreenTest, ComputersCastlingGlidesTheRookAndItsMoveClearsTheHint) {
  ASSERT_TRUE(UseDevice("ipad"));
  struct Case {
    std::vector<std::string> line;  // the computer, White, castles last
    const char* notation;
    const char* rookFrom;
    const char* rookTo;
  };
  const Case cases[] = {
      {{"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1g1"}, "O-O", "h1", "f1"},
      {kShortCastlingWithCheck, "O-O+", "h1", "f1"},
      {kLongCastlingWithCheck, "O-O-O+", "a1", "d1"},
  };
  g_playerW = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notation);
    StartAgainstTheBook(c.line);
    // The computer is White and opens, so 7 moves give 3 player moves, the computer castling in
    // reply to the third.
    const size_t playerMoves = c.line.size() / 2;
    PlayAgainstTheBook(c.line, playerMoves - 1);
    DragPlayersMove(c.line, playerMoves - 1);
    // No hint can be asked for while the computer thinks: the flag stands for one left shown.
    g_hintShown = true;
    FramesUntilReply();
    EXPECT_FALSE(g_hintShown);
    EXPECT_EQ(c.notation, g_board.engineNotation);
    // Just after the reply, the rook is still on its own square, gliding, with the target empty;
    // once landed, the same piece object stands on the target.
    CPiece* const rook = PieceOn(c.rookFrom);
    ASSERT_NE(nullptr, rook);
    EXPECT_EQ(CPiece::kRook, rook->type);
    EXPECT_TRUE(rook->moving);
    EXPECT_EQ(nullptr, PieceOn(c.rookTo));

    FramesUntilLanded();
    EXPECT_EQ(rook, PieceOn(c.rookTo));
    EXPECT_EQ(EnginePicture(), BoardPicture());
    // A castling entry records eight characters rather than a plain move's four.
    EXPECT_EQ(8u, g_undoList.back().hod.size());
  }
}

TEST_F(GameScreenTest, PauseThenMainMenuKeepsTheGameSavedAndContinueRebuildsIt) {
  ASSERT_TRUE(UseDevice("ipad"));
  WriteBook(BookLine(kScholarsMate));
  StartBoardScreen();
  PlayAgainstTheBook(kScholarsMate, 2);
  const std::string picture = BoardPicture();
  const std::vector<UndoEntry> saved = g_undoList;
  // Two player moves and two replies.
  ASSERT_EQ(4u, saved.size());

  TapBoardButton("data/Menu/Game/Menu");
  ASSERT_TRUE(TopIs<CGS_Pause>());
  TapButton("data/Menu/Pause/MainMenu");
  Frame();
  ASSERT_TRUE(TopIs<CGS_MainMenu>());
  EXPECT_EQ(saved, g_undoList);
  // Clearing and reloading shows that the moves came from the file written on leaving.
  g_undoList.clear();
  LoadConfig();
  EXPECT_EQ(saved, g_undoList);

  TapPlayButton();
  ASSERT_TRUE(TopIs<CGS_Alert>());
  TapButton("data/Menu/Alert/Continue");
  Frame();
  ASSERT_TRUE(TopIs<CGS_Game>());
  // Continue rebuilds the board picture, the engine position and the log from the saved moves.
  EXPECT_EQ(picture, BoardPicture());
  EXPECT_EQ(picture, EnginePicture());
  EXPECT_EQ(4u, g_moveLog.entries.size());
  EXPECT_EQ(saved, g_undoList);
}

TEST_F(GameScreenTest, ATakeBackIsSavedWhenMadeSoLeavingDuringItsGlideKeepsItTakenBack) {
  ASSERT_TRUE(UseDevice("ipad"));
  struct Case {
    const char* name;
    bool twoPlayer;
    int glidesLandedBeforeLeaving;
    size_t movesLeft;
  };
  // One player takes back the reply and the player's move together, leaving 2; two players take
  // back one move, leaving 3. glidesLandedBeforeLeaving is how many take-back glides finish before
  // leaving while another still moves.
  const Case cases[] = {
      {"one player, the computer's reply glides back", false, 0, 2},
      {"one player, then the player's move glides back", false, 1, 2},
      {"two players", true, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_twoPlayer = c.twoPlayer;
    g_undoList.clear();
    WriteBook(BookLine(kScholarsMate));
    StartBoardScreen();
    std::map<size_t, std::string> pictureAfter;  // by the number of moves made
    // One player drags only White's moves (i = 0 and 2) and the book answers; two players drag all
    // four.
    for (size_t i = 0; i < 4; i += c.twoPlayer ? 1 : 2) {
      Drag(kScholarsMate[i].substr(0, 2), kScholarsMate[i].substr(2, 2));
      Frame();
      FramesUntilLanded();
      FramesUntilReply();
      FramesUntilLanded();
      pictureAfter[g_undoList.size()] = BoardPicture();
    }
    ASSERT_EQ(4u, g_undoList.size());
    const std::vector<UndoEntry> kept(g_undoList.begin(), g_undoList.begin() + c.movesLeft);

    TapBoardButton("data/Menu/Game/Undo");
    for (int landed = 0; landed < c.glidesLandedBeforeLeaving; ++landed) {
      FramesUntilLanded();
      Frame();
    }
    // Still mid-glide, yet both the list and the file must already hold the shortened game.
    ASSERT_TRUE(g_pieceMoving);
    EXPECT_EQ(kept, g_undoList);
    EXPECT_EQ(kept, SavedMoves());
    EXPECT_EQ(c.movesLeft, g_moveLog.entries.size());
    const float player1Time = g_player1Time;
    const float player2Time = g_player2Time;

    TapBoardButton("data/Menu/Game/Menu");
    ASSERT_TRUE(TopIs<CGS_Pause>());
    TapButton("data/Menu/Pause/MainMenu");
    Frame();
    ASSERT_TRUE(TopIs<CGS_MainMenu>());
    EXPECT_EQ(kept, SavedMoves());
    g_undoList.clear();
    // Set to -1 so the reload is seen to restore both clocks.
    g_player1Time = g_player2Time = -1.0f;
    LoadConfig();
    EXPECT_EQ(kept, g_undoList);
    EXPECT_NEAR(player1Time, g_player1Time, 1e-5f);
    EXPECT_NEAR(player2Time, g_player2Time, 1e-5f);

    TapPlayButton();
    ASSERT_TRUE(TopIs<CGS_Alert>());
    TapButton("data/Menu/Alert/Continue");
    Frame();
    ASSERT_TRUE(TopIs<CGS_Game>());
    FramesUntilLanded();
    EXPECT_EQ(pictureAfter[c.movesLeft], BoardPicture());
    EXPECT_EQ(EnginePicture(), BoardPicture());
    EXPECT_EQ(kept, g_undoList);
    EXPECT_EQ(c.movesLeft, g_moveLog.entries.size());
    EXPECT_FALSE(g_board.engineToMove);
    // The continued game waits for a player: an even count leaves player 1 to move, an odd one
    // player 2.
    EXPECT_EQ(c.movesLeft % 2 == 0, g_board.player1ToMove);
  }
}

TEST_F(GameScreenTest, LeavingWhileTheMatingMoveGlidesStillCountsTheResultOnce) {
  ASSERT_TRUE(UseDevice("ipad"));
  WriteBook(BookLine(kFoolsMate));
  StartBoardScreen();
  PlayAgainstTheBook(kFoolsMate, 1);
  Drag("g2", "g4");
  FramesUntilReply();  // the computer mates; its queen glides
  ASSERT_TRUE(g_pieceMoving);
  ASSERT_EQ(kResultComputerMates, g_gameResult);

  TapBoardButton("data/Menu/Game/Menu");
  ASSERT_TRUE(TopIs<CGS_Pause>());
  TapButton("data/Menu/Pause/MainMenu");
  Frame();
  ASSERT_TRUE(TopIs<CGS_MainMenu>());
  // The computer's mate counts for player 2 as the board is left, though its glide never landed,
  // and the result is cleared so that it is not counted again.
  EXPECT_EQ(0, g_player1Score);
  EXPECT_EQ(1, g_player2Score);
  EXPECT_EQ(kNoResult, g_gameResult);

  StartBoardScreen();
  // Three frames on the next board leave the score at 1 and bring no game-over screen.
  Frame(3);
  EXPECT_EQ(1, g_player2Score);
  EXPECT_TRUE(TopIs<CGS_Game>());
}

TEST_F(GameScreenTest, APieceHeldWhileTheComputersGlideTakesItIsLetGo) {
  ASSERT_TRUE(UseDevice("ipad"));
  const std::vector<std::string> line = {"e2e4", "d7d5", "b1c3", "d5e4"};
  WriteBook(BookLine(line));
  StartBoardScreen();
  PlayAgainstTheBook(line, 1);
  Drag("b1", "c3");
  FramesUntilReply();  // the computer's pawn sets out for e4
  ASSERT_TRUE(g_pieceMoving);

  float x = 0;
  float y = 0;
  // The player grabs their own pawn on e4, which the computer's d5 pawn is gliding to take.
  SquareCentre("e4", x, y);
  Press(x, y);
  Frame();
  ASSERT_NE(nullptr, g_board.selected);
  MoveTo(x + 20.0f, y + 20.0f);
  FramesUntilLanded();  // the finger keeps the pawn while it is taken
  Frame();
  // Once the pawn is taken it is let go, so the later release makes no move and plays no sound.
  EXPECT_EQ(nullptr, g_board.selected);
  effects.clear();
  SquareCentre("e5", x, y);
  MoveTo(x, y);
  Frame();
  Release(x, y);
  Frame();
  EXPECT_EQ(4u, g_undoList.size());
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(EnginePicture(), BoardPicture());
  // A lowercase p, the computer's pawn, now stands where the held pawn was.
  EXPECT_EQ('p', BoardPicture()[4 * 8 + 4]);  // e4
}

TEST(BoardClockTextTest, ReadsMinutesAndSecondsAndStaysWithinItsLongestForAnyFloat) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Minutes are not capped at 59, so 7325 s gives 122:05; huge values stop at 99999:00 to fit the
  // buffer, and negative or NaN seconds read as zero.
  const Case cases[] = {
      {0.0f, "00:00"},     {59.99f, "00:59"},
      {125.7f, "02:05"},   {3600.0f, "60:00"},
      {7325.0f, "122:05"}, {3.0e38f, "99999:00"},
      {-5.0f, "00:00"},    {std::numeric_limits<float>::quiet_NaN(), "00:00"},
  };
  for (const Case& c : cases) {
    char text[16] = {};
    WriteClockText(text, c.seconds);
    EXPECT_STREQ(c.text, text) << c.seconds;
  }
}

TEST_F(GameScreenTest, ClocksRunFrameByFrameForTheSideToMoveWithinTheirCap) {
  ASSERT_TRUE(UseDevice("ipad"));
  g_twoPlayer = true;
  StartBoardScreen();
  struct Step {
    float ticks;
    float player1;  // seconds added
  };
  // Ticks are sixtieths of a second, so 1 tick adds 1/60 s and 6 add 0.1 s; negative ticks add
  // nothing, and a huge frame is capped at 0.25 s.
  const Step steps[] = {{1.0f, 1.0f / 60}, {6.0f, 0.1f}, {-30.0f, 0.0f}, {3600.0f * 60, 0.25f}};
  for (const Step& step : steps) {
    const float before = g_player1Time;
    g_frameTicks = step.ticks;
    g_board.Update();
    EXPECT_NEAR(step.player1, g_player1Time - before, 1e-4f) << step.ticks;
  }
  // After White's move only player 2's clock runs: 3 ticks add 0.05 s.
  Drag("e2", "e4");
  const float player1 = g_player1Time;
  const float player2 = g_player2Time;
  g_frameTicks = 3.0f;
  g_board.Update();
  EXPECT_EQ(player1, g_player1Time);
  EXPECT_NEAR(player2 + 0.05f, g_player2Time, 1e-4f);

  // While the computer thinks, its clock runs frame by frame with the same cap and the
  // player's stands; the reply itself adds nothing more.
  g_twoPlayer = false;
  g_undoList.clear();
  WriteBook(BookLine(kScholarsMate));
  StartBoardScreen();
  Drag("e2", "e4");
  g_player1Time = 0.0f;
  g_player2Time = 0.0f;
  for (const Step& step : steps) {
    const float before = g_player2Time;
    g_frameTicks = step.ticks;
    g_board.Update();
    // Each update must still find the computer thinking, so player 2's clock is the one that runs.
    ASSERT_TRUE(g_board.ComputerThinking());
    EXPECT_NEAR(step.player1, g_player2Time - before, 1e-4f) << step.ticks;
  }
  EXPECT_EQ(0.0f, g_player1Time);
  const float thought = g_player2Time;
  FramesUntilReply();
  EXPECT_EQ(2u, g_undoList.size());
  EXPECT_EQ(0.0f, g_player1Time);
  EXPECT_GE(g_player2Time, thought);
}

}  // namespace
