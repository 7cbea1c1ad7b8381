#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ConfigBackupFixture.h"
#include "ConfigTestSupport.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"

namespace {

class ConfigBackupTest : public ConfigBackupFixture {};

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
  g_undoList.push_back({"g1f3", -1, 0});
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

// A file that reads but whose game does not replay is no good save either: the backup's game
// comes in its place, and the file is set aside, never kept as the backup of the next save.
TEST_F(ConfigBackupTest, AGameThatDoesNotReplayIsTakenFromTheBackup) {
  const auto [earlier, later] = SaveTwice();
  const std::string halfCastling = WithHalfCastling(later);
  WriteConfig(halfCastling);
  std::string output;
  Restart(output);
  EXPECT_EQ(Globals(), kEarlier);
  EXPECT_EQ(output, ConfigPath() +
                        " cannot be read (move 7 of the saved game does not replay); the "
                        "previous save " +
                        BackupPath() + " is read instead\n" + ConfigPath() + " is kept as " +
                        BadPath() + "\n");
  EXPECT_EQ(Read(BadPath()), halfCastling);
  EXPECT_EQ(Read(ConfigPath()), earlier);
  EXPECT_EQ(Read(BackupPath()), earlier);

  SaveConfig();
  EXPECT_EQ(Read(BackupPath()), earlier);
}

// Only when neither game replays is the game dropped, with its scores and clocks; the
// settings stay, and the backup is not overwritten by the file whose game was dropped.
TEST_F(ConfigBackupTest, WhenNeitherGameReplaysTheGameIsDroppedAndTheBackupKept) {
  const auto [earlier, later] = SaveTwice();
  const std::string halfCastling = WithHalfCastling(later);
  std::string unplayableBackup = earlier;
  unplayableBackup.replace(unplayableBackup.find("b8c6"), 4, "b8b6");
  WriteConfig(halfCastling);
  std::ofstream(BackupPath(), std::ios::binary) << unplayableBackup;
  std::string output;
  Restart(output);
  EXPECT_NE(output.find(BackupPath() +
                        " cannot be read (move 3 of the saved game does not "
                        "replay); it cannot stand in for " +
                        ConfigPath() + "\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find(ConfigPath() + ": move 7 of the saved game does not replay; the saved "
                                       "game is dropped, the settings are kept\n"),
            std::string::npos)
      << output;
  SavedState expected = kLater;
  expected.moves.clear();
  expected.player1Score = expected.player2Score = 0;
  expected.player1Time = expected.player2Time = 0.0f;
  EXPECT_EQ(Globals(), expected);
  EXPECT_EQ(Read(BadPath()), halfCastling);
  EXPECT_EQ(Read(BackupPath()), unplayableBackup);
  Restart(output);
  EXPECT_EQ(Globals(), expected);
  EXPECT_EQ(output, "");
}

}  // namespace
