#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ConfigTestSupport.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"

namespace {

// What config.cfg keeps: the settings, and the game in progress with its scores and clocks.
struct SavedState {
  bool soundFX, music, twoPlayer, playerW;
  int strength;
  std::vector<UndoEntry> moves;
  int player1Score, player2Score;
  float player1Time, player2Time;

  bool operator==(const SavedState&) const = default;
};

void PrintTo(const SavedState& state, std::ostream* out) {
  *out << "strength " << state.strength << ", " << state.moves.size() << " moves, scores "
       << state.player1Score << ":" << state.player2Score << ", clocks " << state.player1Time
       << " and " << state.player2Time;
}

SavedState Globals() {
  return {g_soundFX,  g_music,        g_twoPlayer,    g_playerW,     g_strength,
          g_undoList, g_player1Score, g_player2Score, g_player1Time, g_player2Time};
}

void SetGlobals(const SavedState& state) {
  g_soundFX = state.soundFX;
  g_music = state.music;
  g_twoPlayer = state.twoPlayer;
  g_playerW = state.playerW;
  g_strength = state.strength;
  g_undoList = state.moves;
  g_player1Score = state.player1Score;
  g_player2Score = state.player2Score;
  g_player1Time = state.player1Time;
  g_player2Time = state.player2Time;
}

// Two saves of one game, a few moves apart; every setting differs between them too.
const std::vector<UndoEntry> kEarlierMoves = {{"e2e4", -1, 0}, {"e7e5", -1, 0}, {"g1f3", -1, 0}};
const std::vector<UndoEntry> kLaterMoves = {{"e2e4", -1, 0},    {"e7e5", -1, 0}, {"g1f3", -1, 0},
                                            {"b8c6", -1, 0},    {"f1b5", -1, 0}, {"g8f6", -1, 0},
                                            {"e1g1h1f1", -1, 0}};
const SavedState kEarlier{.soundFX = false,
                          .music = true,
                          .twoPlayer = true,
                          .playerW = false,
                          .strength = 90,
                          .moves = kEarlierMoves,
                          .player1Score = 3,
                          .player2Score = 1,
                          .player1Time = 61.5f,
                          .player2Time = 47.25f};
const SavedState kLater{.soundFX = true,
                        .music = false,
                        .twoPlayer = false,
                        .playerW = true,
                        .strength = 250,
                        .moves = kLaterMoves,
                        .player1Score = 4,
                        .player2Score = 2,
                        .player1Time = 75.0f,
                        .player2Time = 58.5f};

class ConfigBackupTest : public ConfigFileTest {
 protected:
  std::string BackupPath() const { return ConfigPath() + ".bak"; }

  // The game saves kEarlier, then kLater, as it does after moves; returns the two files.
  std::pair<std::string, std::string> SaveTwice() const {
    SetGlobals(kEarlier);
    SaveConfig();
    const std::string earlier = Read(ConfigPath());
    SetGlobals(kLater);
    SaveConfig();
    return {earlier, Read(ConfigPath())};
  }

  // A fresh start of the program reading config.cfg; its console lines in `output`.
  static void Restart(std::string& output) {
    RestartProgram();
    testing::internal::CaptureStdout();
    LoadConfig();
    output = testing::internal::GetCapturedStdout();
  }
};

// Whatever length of the file survives a crash or a bad sector, the player gets back the
// last save that is whole, never a mixture and never the defaults.
TEST_F(ConfigBackupTest, AFileCutAtAnyByteGivesBackTheLastGoodSave) {
  const auto [earlier, later] = SaveTwice();
  ASSERT_EQ(Read(BackupPath()), earlier);
  for (std::size_t cut = 0; cut < later.size(); ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    WriteConfig(later.substr(0, cut));
    std::string output;
    Restart(output);
    if (later.find_first_not_of(" \r\n", cut) == std::string::npos) {
      EXPECT_EQ(Globals(), kLater);  // only the last line break is gone
      EXPECT_EQ(output, "");
      continue;
    }
    EXPECT_EQ(Globals(), kEarlier);
    EXPECT_NE(output.find("; the previous save " + BackupPath() + " is read instead\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(Read(BadPath()), later.substr(0, cut));
    EXPECT_EQ(Read(ConfigPath()), earlier);
    EXPECT_EQ(Read(BackupPath()), earlier);
  }
}

TEST_F(ConfigBackupTest, AGameWithADamagedMoveIsReadFromTheBackup) {
  const auto [earlier, later] = SaveTwice();
  std::string damaged = later;
  damaged.replace(damaged.find("b8c6"), 4, "b8c9");
  WriteConfig(damaged);
  std::string output;
  Restart(output);
  EXPECT_EQ(Globals(), kEarlier);
  EXPECT_NE(output.find(ConfigPath() + " cannot be read (move 4 is damaged"), std::string::npos)
      << output;
  EXPECT_EQ(Read(BadPath()), damaged);
  EXPECT_EQ(Read(ConfigPath()), earlier);
}

// A save over a damaged file (damaged while the game ran) must not make it the backup.
TEST_F(ConfigBackupTest, TheNextSaveNeverKeepsADamagedFileAsTheBackup) {
  const auto [earlier, later] = SaveTwice();
  WriteConfig(later.substr(0, later.size() / 2));
  SaveConfig();
  EXPECT_EQ(Read(BackupPath()), earlier);
  EXPECT_EQ(Read(ConfigPath()), later);

  // Read from the backup and played on: the backup becomes the save it stood in for.
  WriteConfig(later.substr(0, 10));
  std::string output;
  Restart(output);
  ASSERT_EQ(Globals(), kEarlier);
  g_undoList.push_back({"b8c6", -1, 0});
  SaveConfig();
  EXPECT_EQ(Read(BackupPath()), earlier);
  Restart(output);
  EXPECT_EQ(g_undoList.size(), kEarlier.moves.size() + 1);
}

// With the backup damaged too, the game starts as it did before there were backups: a file
// that cannot be read gives the defaults, a damaged game is dropped and its settings kept.
TEST_F(ConfigBackupTest, WhenBothAreDamagedTheFileIsTreatedAsBefore) {
  const auto [earlier, later] = SaveTwice();
  const std::string damagedBackup = earlier.substr(0, 20);
  std::string damagedMove = later;
  damagedMove.replace(damagedMove.find("b8c6"), 4, "b8c9");
  for (const std::string& damaged : {later.substr(0, later.size() - 3), damagedMove}) {
    SCOPED_TRACE(damaged);
    std::filesystem::remove(BadPath());
    WriteConfig(damaged);
    std::ofstream(BackupPath(), std::ios::binary) << damagedBackup;
    std::string output;
    Restart(output);

    EXPECT_NE(output.find(BackupPath() + " cannot be read"), std::string::npos) << output;
    EXPECT_EQ(Read(BadPath()), damaged);
    EXPECT_TRUE(g_undoList.empty());
    EXPECT_EQ(g_player1Score, 0);
    if (damaged == damagedMove) {
      EXPECT_NE(output.find("the saved game is dropped, the settings are kept"), std::string::npos)
          << output;
      EXPECT_EQ(g_strength, kLater.strength);
    } else {
      EXPECT_NE(output.find("the settings keep their values"), std::string::npos) << output;
      EXPECT_EQ(g_strength, 172);
    }
  }
}

}  // namespace
