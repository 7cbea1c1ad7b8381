#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFlowFixture.h"
#include "engine/ImageCache.h"
#include "states/CGS_Alert.h"
#include "states/CGS_Game.h"
#include "states/CGS_GameOver.h"
#include "states/CGS_LogGame.h"
#include "states/CGS_MainMenu.h"
#include "states/CGS_Pause.h"
#include "states/CGS_SelectMode.h"
#include "states/CLogList.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"

namespace {

const CVector2 kPlay(387.5f, 343);  // the main menu's Play on a tablet

// A two-player game of `moves` saved in "config.cfg", as a previous run left it.
std::string SavedGame(const std::vector<std::string>& moves) {
  std::string text =
      "<ConfigPack SoundFX=\"1\" Music=\"1\" TwoPlayer=\"1\" PlayerW=\"1\" Strength=\"172\" "
      "Player1Score=\"1\" Player2Score=\"2\" Player1Time=\"61\" Player2Time=\"42\">";
  for (const std::string& move : moves) {
    text += "<undo hod=\"" + move + "\" kill=\"-1\" queen=\"0\" />";
  }
  return text + "</ConfigPack>";
}

const std::vector<std::string> kOpening = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4"};
const char* const kOpeningPicture =
    "r.bqkbnr"
    "pppp.ppp"
    "..n....."
    "....p..."
    "..B.P..."
    ".....N.."
    "PPPP.PPP"
    "RNBQK..R";

class ScreenFlowTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(flow.Ready()); }

  // Main menu, Play, then the alert's Continue.
  void ContinueTheSavedGame() {
    flow.Tap(kPlay);
    ASSERT_NE(nullptr, flow.Top<CGS_Alert>());
    flow.TapFolder("data/Menu/Alert/Continue");
    ASSERT_NE(nullptr, flow.Top<CGS_Game>());
    flow.FramesUntilLanded();
  }

  // From the start-up with nothing saved: Play, two players, Play.
  void StartATwoPlayerGame() {
    flow.Start();
    flow.Tap(kPlay);
    ASSERT_NE(nullptr, flow.Top<CGS_SelectMode>());
    flow.TapSprite(flow.Top<CGS_SelectMode>()->Sprites()[CGS_SelectMode::kTwoPlayersIndex]);
    flow.TapSprite(flow.Top<CGS_SelectMode>()->Sprites()[CGS_SelectMode::kPlayIndex]);
    ASSERT_NE(nullptr, flow.Top<CGS_Game>());
  }

  ScreenFlow flow;
};

TEST_F(ScreenFlowTest, ContinueRebuildsTheSavedPositionAndNewGameStartsAfresh) {
  flow.WriteConfig(SavedGame(kOpening));
  flow.Start();
  ContinueTheSavedGame();
  EXPECT_EQ(kOpeningPicture, BoardPicture());
  EXPECT_EQ(1u, flow.StackSize());
  EXPECT_EQ(kOpening.size(), g_undoList.size());
  EXPECT_EQ(1, g_player1Score);

  // The same question again, answered the other way.
  flow.TapFolder("data/Menu/Game/Menu");
  ASSERT_NE(nullptr, flow.Top<CGS_Pause>());
  flow.TapFolder("data/Menu/Pause/MainMenu");
  ASSERT_NE(nullptr, flow.Top<CGS_MainMenu>());
  EXPECT_EQ(kOpening.size(), g_undoList.size()) << "the game stays saved";
  flow.Tap(kPlay);
  ASSERT_NE(nullptr, flow.Top<CGS_Alert>());
  flow.TapFolder("data/Menu/Alert/NewGame");
  ASSERT_NE(nullptr, flow.Top<CGS_SelectMode>());
  EXPECT_TRUE(g_undoList.empty());
  EXPECT_EQ(0, g_player1Score);
  EXPECT_EQ(std::string::npos, flow.ConfigText().find("<undo"));
}

TEST_F(ScreenFlowTest, PauseMainMenuPlayContinueComesBackToTheSamePosition) {
  StartATwoPlayerGame();
  for (const std::string& move : kOpening) {
    flow.Drag(move.substr(0, 2), move.substr(2, 2));
  }
  flow.FramesUntilLanded();
  ASSERT_EQ(kOpeningPicture, BoardPicture());

  flow.TapFolder("data/Menu/Game/Menu");
  ASSERT_NE(nullptr, flow.Top<CGS_Pause>());
  flow.TapFolder("data/Menu/Pause/MainMenu");
  ASSERT_NE(nullptr, flow.Top<CGS_MainMenu>());
  EXPECT_EQ(1u, flow.StackSize()) << "the board is gone";
  ContinueTheSavedGame();
  EXPECT_EQ(kOpeningPicture, BoardPicture());
}

// While the main menu shows, the board screen's largest pictures are decoded on threads of
// their own, so that the frame that opens the board only uploads them; coming back to the
// menu, which the board's pictures leave as the board goes, decodes them ahead again.
TEST_F(ScreenFlowTest, TheBoardsLargestPicturesAreDecodedWhileTheMainMenuShows) {
  const std::vector<std::string> largest = {"data/Menu/Game/Fon/_1.png",
                                            "data/Menu/Game/DoskaW/_1.png"};
  flow.WriteConfig(SavedGame(kOpening));
  flow.Start();
  for (const std::string& name : largest) {
    EXPECT_TRUE(IsImagePrefetched(name)) << name;
  }
  ContinueTheSavedGame();
  for (const std::string& name : largest) {
    EXPECT_FALSE(IsImagePrefetched(name)) << name << ": taken by the board";
  }
  EXPECT_EQ(kOpeningPicture, BoardPicture());

  flow.TapFolder("data/Menu/Game/Menu");
  flow.TapFolder("data/Menu/Pause/MainMenu");
  ASSERT_NE(nullptr, flow.Top<CGS_MainMenu>());
  for (const std::string& name : largest) {
    EXPECT_TRUE(IsImagePrefetched(name)) << name << ": again";
  }
}

TEST_F(ScreenFlowTest, TheBoardsLogButtonShowsTheGamesMovesTwoALine) {
  std::vector<std::string> moves = {"e2e4", "e7e5"};
  for (int i = 0; i < 20; ++i) {
    for (const char* move : {"g1f3", "b8c6", "f3g1", "c6b8"}) {
      moves.push_back(move);
    }
  }
  flow.WriteConfig(SavedGame(moves));
  flow.Start();
  ContinueTheSavedGame();
  flow.TapFolder("data/Menu/Game/Log");
  CGS_LogGame* log = flow.Top<CGS_LogGame>();
  ASSERT_NE(nullptr, log);
  EXPECT_EQ(2u, flow.StackSize()) << "over the board";
  ASSERT_EQ(moves.size(), g_moveLog.entries.size());
  char line[96];
  CGS_LogGame::FormatLine(g_moveLog, 0, line, sizeof line);
  EXPECT_EQ("1. e4 e5", std::string(line));
  CGS_LogGame::FormatLine(g_moveLog, 2, line, sizeof line);
  EXPECT_EQ("2. Nf3 Nc6", std::string(line));

  // Down the bar to the later moves, then closed: the board is back as it was.
  const CVector2 knob = log->Knob().GetPosition();
  flow.Down(knob.x, knob.y);
  flow.Move(knob.x, knob.y - 150);
  EXPECT_GT(log->FirstEntry(), 0);
  flow.Up(knob.x, knob.y - 150);
  flow.TapSprite(log->Sprites()[1]);
  EXPECT_NE(nullptr, flow.Top<CGS_Game>());
  EXPECT_EQ(1u, flow.StackSize());
}

// From the start to a finished game and back to the main menu, by touches only.
TEST_F(ScreenFlowTest, AWholeMatchByTouchesOnly) {
  StartATwoPlayerGame();
  // The quickest mate: player 2 wins.
  for (const char* move : {"f2f3", "e7e5", "g2g4", "d8h4"}) {
    flow.Drag(std::string(move, 2), std::string(move + 2, 2));
  }
  flow.FramesUntilLanded();
  flow.Frame();
  ASSERT_NE(nullptr, flow.Top<CGS_GameOver>());
  flow.TapFolder("data/Menu/GameOver/Close");
  ASSERT_NE(nullptr, flow.Top<CGS_Game>());
  EXPECT_EQ(1, g_player2Score);

  flow.TapFolder("data/Menu/Game/Log");
  ASSERT_NE(nullptr, flow.Top<CGS_LogGame>());
  ASSERT_EQ(4u, g_moveLog.entries.size());
  EXPECT_EQ('+', g_moveLog.entries.back()->back()) << *g_moveLog.entries.back();
  flow.TapSprite(flow.Top<CGS_LogGame>()->Sprites()[1]);

  flow.TapFolder("data/Menu/Game/Menu");
  flow.TapFolder("data/Menu/Pause/MainMenu");
  ASSERT_NE(nullptr, flow.Top<CGS_MainMenu>());
  // A score stands: Play asks first, and a new game keeps nothing of the last.
  flow.Tap(kPlay);
  ASSERT_NE(nullptr, flow.Top<CGS_Alert>());
  flow.TapFolder("data/Menu/Alert/NewGame");
  ASSERT_NE(nullptr, flow.Top<CGS_SelectMode>());
  EXPECT_EQ(0, g_player2Score);
}

}  // namespace
