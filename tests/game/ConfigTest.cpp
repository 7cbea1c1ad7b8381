/*
 * Exercises LoadConfig and SaveConfig on the settings file. It covers the exact text written for a
 * fresh start and for a three-move game, round trips of every setting and move form, and how
 * missing or out-of-range attributes read. It also covers the largest and longest saves, appending
 * on load, ResetSavedGame, and saves that fail or have no documents folder. Each test uses
 * ConfigFileTest's own documents folder. RestartProgram resets the globals as a fresh start would,
 * so a LoadConfig after it shows only what the file holds. FullDisk caps file size through
 * RLIMIT_FSIZE to make a write fail partway.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"

namespace {

// These moves match kThreeMoveFile's undo lines one for one; the capture e4d5 is the only one with
// kill 0.
const std::vector<UndoEntry> kThreeMoves = {{"e2e4", -1, 0}, {"d7d5", -1, 0}, {"e4d5", 0, 0}};

// The exact bytes the writer makes: a four-space indent per move, six decimals for clocks and a
// trailing newline. Strength 172 equals the fresh-start value.
const char* const kThreeMoveFile =
    "<ConfigPack SoundFX=\"1\" Music=\"1\" TwoPlayer=\"0\" PlayerW=\"1\" Strength=\"172\" "
    "Player1Score=\"2\" Player2Score=\"1\" Player1Time=\"12.500000\" "
    "Player2Time=\"30.000000\">\n"
    "    <undo hod=\"e2e4\" kill=\"-1\" queen=\"0\" />\n"
    "    <undo hod=\"d7d5\" kill=\"-1\" queen=\"0\" />\n"
    "    <undo hod=\"e4d5\" kill=\"0\" queen=\"0\" />\n"
    "</ConfigPack>\n";

using ConfigTest = ConfigFileTest;

// Three moves played, scores 2 and 1, clocks 12.5 and 30 seconds.
void PlayThreeMoves() {
  // Sets only the game globals, leaving the settings at whatever RestartProgram gave.
  g_undoList = kThreeMoves;
  g_player1Score = 2;
  g_player2Score = 1;
  g_player1Time = 12.5f;
  g_player2Time = 30.0f;
}

// Lets this process write no file longer than `bytes` while it lives, as a full disk would.
class FullDisk {
 public:
  // The old limit is kept for the destructor. SIGXFSZ is ignored because going past RLIMIT_FSIZE
  // otherwise sends it and ends the process; ignored, the write fails with EFBIG instead.
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_limit);
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_limit;
    // Only the soft limit is lowered, so an unprivileged process can raise it back up to the
    // untouched hard limit.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    // The limit is restored before the handler, so no SIGXFSZ can arrive while its default action
    // is back.
    setrlimit(RLIMIT_FSIZE, &m_limit);
    std::signal(SIGXFSZ, m_handler);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit m_limit;
  void (*m_handler)(int);
};

TEST_F(ConfigTest, FirstStartReadsNothingAndSavesOnlyTheSettings) {
  RestartProgram();
  LoadConfig();
  // Loading a missing file must not create one.
  EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
  EXPECT_TRUE(g_soundFX && g_music && g_playerW);
  EXPECT_FALSE(g_twoPlayer);
  EXPECT_EQ(g_strength, 172);
  EXPECT_TRUE(g_undoList.empty());

  SaveConfig();
  // Without moves, no scores or clocks are written and the element closes itself.
  EXPECT_EQ(Read(ConfigPath()),
            "<ConfigPack SoundFX=\"1\" Music=\"1\" TwoPlayer=\"0\" PlayerW=\"1\" "
            "Strength=\"172\" />\n");
}

TEST_F(ConfigTest, AThreeMoveGameIsWrittenWithScoresAndClocksAndReadBack) {
  RestartProgram();
  PlayThreeMoves();
  SaveConfig();
  EXPECT_EQ(Read(ConfigPath()), kThreeMoveFile);

  g_soundFX = false;
  g_music = false;
  g_twoPlayer = true;
  g_playerW = false;
  g_strength = 5;
  RestartProgram();
  LoadConfig();
  EXPECT_TRUE(g_soundFX && g_music && g_playerW);
  EXPECT_FALSE(g_twoPlayer);
  EXPECT_EQ(g_strength, 172);
  EXPECT_EQ(g_undoList, kThreeMoves);
  EXPECT_EQ(g_player1Score, 2);
  EXPECT_EQ(g_player2Score, 1);
  // Exact float comparison holds because 12.5 and 30 are exact in binary and in six decimals.
  EXPECT_EQ(g_player1Time, 12.5f);
  EXPECT_EQ(g_player2Time, 30.0f);
}

// A file as the game has always written it, with every form of move, is read whole and
// written back byte for byte.
TEST_F(ConfigTest, AFileAnEarlierVersionSavedIsReadUnchanged) {
  // Every move form appears: a plain move, eight-character castling, a capture and a promotion
  // with kill and queen set. Player1Time is chosen so that the float read from it prints back as
  // the same six decimals, which the final byte comparison needs.
  const std::string saved =
      "<ConfigPack SoundFX=\"0\" Music=\"1\" TwoPlayer=\"1\" PlayerW=\"0\" Strength=\"-3\" "
      "Player1Score=\"7\" Player2Score=\"11\" Player1Time=\"1234.567871\" "
      "Player2Time=\"0.250000\">\n"
      "    <undo hod=\"e2e4\" kill=\"-1\" queen=\"0\" />\n"
      "    <undo hod=\"e8g8h8f8\" kill=\"-1\" queen=\"0\" />\n"
      "    <undo hod=\"d5c6\" kill=\"0\" queen=\"0\" />\n"
      "    <undo hod=\"b7a8n\" kill=\"3\" queen=\"4\" />\n"
      "</ConfigPack>\n";
  WriteConfig(saved);
  RestartProgram();
  testing::internal::CaptureStdout();
  LoadConfig();
  // A sound file prints nothing while it loads.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(g_soundFX);
  EXPECT_TRUE(g_music && g_twoPlayer);
  EXPECT_FALSE(g_playerW);
  EXPECT_EQ(g_strength, -3);
  EXPECT_EQ(g_undoList,
            (std::vector<UndoEntry>{
                {"e2e4", -1, 0}, {"e8g8h8f8", -1, 0}, {"d5c6", 0, 0}, {"b7a8n", 3, 4}}));
  EXPECT_EQ(g_player1Score, 7);
  EXPECT_EQ(g_player2Score, 11);
  EXPECT_EQ(g_player1Time, 1234.567871f);
  EXPECT_EQ(g_player2Time, 0.25f);
  SaveConfig();
  EXPECT_EQ(Read(ConfigPath()), saved);
}

TEST_F(ConfigTest, EverySettingAndMoveFormSurvivesARoundTrip) {
  g_soundFX = false;
  g_music = true;
  g_twoPlayer = true;
  g_playerW = false;
  g_strength = 340;
  g_undoList = {{"e1g1h1f1", -1, 0}, {"b7b8n", 3, 4}, {"a2a1b", -1, 5}, {"h7h8r", 5, 3}};
  g_player1Score = 7;
  g_player2Score = 0;
  g_player1Time = 0.1f;
  g_player2Time = 3599.25f;
  SaveConfig();
  const std::vector<UndoEntry> saved = g_undoList;

  RestartProgram();
  LoadConfig();
  EXPECT_FALSE(g_soundFX);
  EXPECT_TRUE(g_music);
  EXPECT_TRUE(g_twoPlayer);
  EXPECT_FALSE(g_playerW);
  EXPECT_EQ(g_strength, 340);
  EXPECT_EQ(g_undoList, saved);
  EXPECT_EQ(g_player1Score, 7);
  // 0.1 has no exact float, so the comparison allows a few units in the last place.
  EXPECT_FLOAT_EQ(g_player1Time, 0.1f);
  EXPECT_FLOAT_EQ(g_player2Time, 3599.25f);
}

TEST_F(ConfigTest, AFileWithoutMovesLeavesScoresAndClocksAlone) {
  WriteConfig(
      "<ConfigPack SoundFX=\"1\" Music=\"1\" TwoPlayer=\"1\" PlayerW=\"1\" Strength=\"100\" "
      "Player1Score=\"9\" Player2Score=\"9\" Player1Time=\"99.0\" Player2Time=\"99.0\" />");
  RestartProgram();
  g_player1Score = 3;
  g_player2Score = 4;
  g_player1Time = 5.0f;
  g_player2Time = 6.0f;
  LoadConfig();
  EXPECT_TRUE(g_twoPlayer);
  EXPECT_EQ(g_strength, 100);
  // Without undo lines, the file's scores and clocks are not read and the values set before
  // LoadConfig stay.
  EXPECT_EQ(g_player1Score, 3);
  EXPECT_EQ(g_player2Score, 4);
  EXPECT_EQ(g_player1Time, 5.0f);
  EXPECT_EQ(g_player2Time, 6.0f);
  EXPECT_TRUE(g_undoList.empty());
}

TEST_F(ConfigTest, AMissingFlagTurnsItOffAndStrengthIsTakenAsWritten) {
  WriteConfig("<ConfigPack SoundFX=\"1\" TwoPlayer=\"0\" PlayerW=\"1\" Strength=\"1000\" />");
  RestartProgram();
  LoadConfig();
  EXPECT_TRUE(g_soundFX);
  // A missing flag reads as off, and strength is not clamped.
  EXPECT_FALSE(g_music);
  EXPECT_EQ(g_strength, 1000);

  WriteConfig("<ConfigPack SoundFX=\"7\" Music=\"-1\" TwoPlayer=\"yes\" Strength=\"-40\" />");
  // No restart comes before this load: "7" and "-1" read as on, "yes" reads as off, and the
  // missing PlayerW reads as off.
  LoadConfig();
  EXPECT_TRUE(g_soundFX);
  EXPECT_TRUE(g_music);
  EXPECT_FALSE(g_twoPlayer);
  EXPECT_FALSE(g_playerW);
  EXPECT_EQ(g_strength, -40);
}

// A number that does not fit its attribute's type is damaged and never wraps: the setting
// keeps its value and says so, while a missing one still reads as 0.
TEST_F(ConfigTest, ASettingThatIsNoIntKeepsItsValue) {
  // INT_MIN and INT_MAX fit an int and are taken. 4294967295 and the 20-digit value overflow it,
  // and text with letters, nothing at all or a leading space is refused. Each refused value keeps
  // the fresh 172 and is reported; Music="1" shows that the rest of the file is still read.
  const struct {
    const char* strength;
    int expected;
    bool reported;
  } cases[] = {
      {"-2147483648", INT_MIN, false},
      {"2147483647", INT_MAX, false},
      {"4294967295", 172, true},
      {"99999999999999999999", 172, true},
      {"12abc", 172, true},
      {"", 172, true},
      {" 12", 172, true},
  };
  for (const auto& c : cases) {
    WriteConfig(std::string("<ConfigPack Music=\"1\" Strength=\"") + c.strength + "\" />");
    RestartProgram();
    testing::internal::CaptureStdout();
    LoadConfig();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_strength, c.expected) << c.strength;
    EXPECT_EQ(output.find("Strength keeps its value") != std::string::npos, c.reported)
        << c.strength << ": " << output;
    EXPECT_TRUE(g_music);
  }
  // 4294967296 is 2^32 and does not fit. The undo line is needed because scores are read only with
  // a game, so the 9 kept shows a refusal, not a skip.
  WriteConfig(
      "<ConfigPack Player1Score=\"4294967296\" Player2Score=\"3\" Player1Time=\"1\" "
      "Player2Time=\"2\"><undo hod=\"e2e4\" kill=\"-1\" queen=\"0\" /></ConfigPack>");
  RestartProgram();
  g_player1Score = 9;
  LoadConfig();
  EXPECT_EQ(g_player1Score, 9);
  EXPECT_EQ(g_player2Score, 3);
  EXPECT_EQ(g_undoList.size(), 1u);
}

// The largest file the writer can make: every move as long as a move's text gets, every
// number as long as its type allows. The reader must take it back whole.
TEST_F(ConfigTest, TheLargestSaveTheWriterMakesIsReadBackWhole) {
  // INT_MIN is the longest int text, plus and minus FLT_MAX in six decimals are the longest
  // clocks, and e1g1h1f1 is the longest move text, all repeated kMaxSavedMoves times.
  g_undoList.assign(kMaxSavedMoves, UndoEntry{"e1g1h1f1", -1, 5});
  g_strength = INT_MIN;
  g_player1Score = INT_MIN;
  g_player2Score = INT_MIN;
  g_player1Time = FLT_MAX;
  g_player2Time = -FLT_MAX;
  const std::vector<UndoEntry> saved = g_undoList;
  SaveConfig();
  EXPECT_LE(std::filesystem::file_size(ConfigPath()), kMaxConfigBytes);

  RestartProgram();
  LoadConfig();
  EXPECT_EQ(g_undoList, saved);
  EXPECT_EQ(g_strength, INT_MIN);
  EXPECT_EQ(g_player1Score, INT_MIN);
  EXPECT_EQ(g_player2Score, INT_MIN);
  EXPECT_EQ(g_player1Time, FLT_MAX);
  // No .bad file means the reader accepted the file rather than setting it aside.
  EXPECT_FALSE(std::filesystem::exists(BadPath()));
}

// A game longer than the engine keeps on its undo stack comes back whole after a restart,
// with its scores and clocks, and replays.
TEST_F(ConfigTest, AGameOfManyHundredMovesIsSavedAndComesBackWhole) {
  RestartProgram();
  PlayThreeMoves();
  // PlayThreeMoves leaves its scores and clocks, but its moves are replaced.
  g_undoList = {{"e2e4", -1, 0}, {"e7e5", -1, 0}};
  // The knights shuffle back and forth, so the game stays legal to replay. Groups of four after
  // two opening moves give sizes 2, 6, ... and stop at 3002, the first size of at least 3000.
  while (g_undoList.size() < 3000) {
    for (const char* move : {"g1f3", "g8f6", "f3g1", "f6g8"}) {
      g_undoList.push_back({move, -1, 0});
    }
  }
  const std::vector<UndoEntry> saved = g_undoList;
  SaveConfig();

  RestartProgram();
  LoadConfig();
  CheckSavedGameReplays();
  EXPECT_EQ(g_undoList, saved);
  EXPECT_EQ(g_player1Score, 2);
  EXPECT_EQ(g_player2Time, 30.0f);
  EXPECT_FALSE(std::filesystem::exists(BadPath()));
}

TEST_F(ConfigTest, LoadConfigAppendsToTheMovesAlreadyThere) {
  WriteConfig(kThreeMoveFile);
  RestartProgram();
  g_undoList = {{"g1f3", -1, 0}};
  // LoadConfig appends the file's moves after the g1f3 already in the list instead of replacing
  // it.
  LoadConfig();
  std::vector<UndoEntry> expected = {{"g1f3", -1, 0}};
  expected.insert(expected.end(), kThreeMoves.begin(), kThreeMoves.end());
  EXPECT_EQ(g_undoList, expected);
}

TEST_F(ConfigTest, ResetSavedGameThenARestartKeepsOnlyTheSettings) {
  RestartProgram();
  g_twoPlayer = true;
  g_music = false;
  PlayThreeMoves();
  SaveConfig();

  ResetSavedGame();
  EXPECT_TRUE(g_undoList.empty());
  EXPECT_EQ(g_player1Time, 0.0f);
  EXPECT_EQ(g_player2Time, 0.0f);
  EXPECT_EQ(g_player1Score, 2);  // kept in memory, but no longer saved
  EXPECT_EQ(g_player2Score, 1);

  // No SaveConfig follows the reset, so the settings-only file this restart reads must have been
  // written by ResetSavedGame itself.
  RestartProgram();
  LoadConfig();
  EXPECT_TRUE(g_twoPlayer);
  EXPECT_FALSE(g_music);
  EXPECT_TRUE(g_undoList.empty());
  EXPECT_EQ(g_player1Score, 0);
  EXPECT_EQ(g_player2Score, 0);
  EXPECT_EQ(g_player1Time, 0.0f);
  EXPECT_EQ(g_player2Time, 0.0f);
}

TEST_F(ConfigTest, EachSaveReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  g_undoList = kThreeMoves;
  SaveConfig();
  g_undoList.resize(1);
  // The one-move save must replace the whole three-move file, leaving no trailing text behind.
  SaveConfig();
  RestartProgram();
  LoadConfig();
  EXPECT_EQ(g_undoList.size(), 1u);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(m_documents.Path())) {
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  // Only the file and its backup may remain, with no temporary file.
  EXPECT_EQ(files, (std::vector<std::string>{"config.cfg", "config.cfg.bak"}));
}

TEST_F(ConfigTest, AFailedSaveNamesThePathAndKeepsThePreviousFile) {
  PlayThreeMoves();
  SaveConfig();
  // With 100 more moves the file would pass 1000 bytes, while the three-move file fits under that.
  for (int i = 0; i < 100; ++i) {
    g_undoList.push_back({"g1f3", -1, 0});
  }
  testing::internal::CaptureStdout();
  {
    // The cap lasts only for this block, so later file writes in the test work normally.
    FullDisk full(1000);  // the longer game no longer fits
    SaveConfig();
  }
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("cannot save " + ConfigPath()), std::string::npos) << output;
  // The failed save leaves the earlier file byte for byte and sets nothing aside as .bad.
  EXPECT_EQ(Read(ConfigPath()), kThreeMoveFile);
  EXPECT_FALSE(std::filesystem::exists(BadPath()));
}

TEST_F(ConfigTest, WithoutADocumentsFolderNothingIsReadOrWritten) {
  const std::string blocker = m_documents.File("blocker");
  WriteConfig(kThreeMoveFile);
  // A regular file takes the documents folder's parent place, so that folder cannot exist and the
  // config in m_documents is never reached.
  std::ofstream(blocker) << "a file where the folder should be";
  SetDocumentsFolder(blocker + "/documents");
  testing::internal::CaptureStdout();
  RestartProgram();
  LoadConfig();
  SaveConfig();
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(g_undoList.empty());
  // The blocker's text is unchanged, so nothing was written through it.
  EXPECT_EQ(Read(blocker), "a file where the folder should be");
}

}  // namespace
