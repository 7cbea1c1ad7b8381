/*
 * Checks how the config save reports and survives failures: a folder standing under the file's
 * name, a flush that fails with a full-disk error, a game the reader would refuse, and a documents
 * folder that cannot be made. Each test works in ConfigFileTest's own documents folder and routes
 * shell calls to a RecordingShellBridge for its lifetime. Alerts() reads the player's messages
 * back from that bridge, while stdout capture collects the console lines. RestartProgram followed
 * by LoadConfig stands for a new run, which is how the tests show that the once-per-run alert
 * comes back after a restart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "ConfigTestSupport.h"
#include "platform/RecordingShellBridge.h"
#include "platform/SafeFiles.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"

namespace {

// The documents folder's file names.
std::set<std::string> FileNames(const std::string& folder) {
  std::set<std::string> names;
  // directory_iterator is not recursive and skips "." and "..", so the set holds only the folder's
  // own entries, sorted. It throws if the folder does not exist.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Makes every flush of a file fail with `error` while it lives, as a full disk does.
class FailingFlush {
 public:
  // Keeps the calls it replaces so the destructor can put them back. The lambda sets errno before
  // returning -1, so the saver's message can name the error; ENOSPC, for example, prints as "No
  // space left on device".
  explicit FailingFlush(int error)
      : m_previous(ReplaceDurableWriteCalls({[error](int) {
                                               errno = error;
                                               return -1;
                                             },
                                             {}})) {}
  // Flushing works again once the object leaves its scope, so saves after the block are
  // unaffected.
  ~FailingFlush() { ReplaceDurableWriteCalls(m_previous); }
  // Copying is refused so that only one object restores the saved calls.
  FailingFlush(const FailingFlush&) = delete;
  FailingFlush& operator=(const FailingFlush&) = delete;

 private:
  DurableWriteCalls m_previous;
};

class ConfigFailedSaveTest : public ConfigFileTest {
 protected:
  // substr(19) drops the 19-character prefix "showAlertWithTitle " (18 letters and the space),
  // leaving the alert's text as recorded.
  std::vector<std::string> Alerts() const {
    std::vector<std::string> alerts;
    for (const std::string& call : m_shell.calls) {
      if (call.starts_with("showAlertWithTitle ")) {
        alerts.push_back(call.substr(19));
      }
    }
    return alerts;
  }

  RecordingShellBridge m_shell;
  // Members are built in declaration order, so m_shell exists before this scoped bridge binds to
  // it and outlives it on teardown.
  ScopedShellBridge m_scopedShell{m_shell};
};

// Every failed-save alert ends with this sentence, after the reason.
constexpr const char* kAlertTail =
    " You can play on, but your moves and settings from now on may be lost when the game "
    "closes.";

// The player is told once per run, the console at every failure. A folder standing under
// the file's name stops the save for every user, root included.
TEST_F(ConfigFailedSaveTest, APlayerIsToldOncePerRunAndTheConsoleEveryTime) {
  // A rename cannot replace a directory with a file, so each save fails at its renaming step, as
  // the expected console line shows.
  std::filesystem::create_directory(ConfigPath());
  testing::internal::CaptureStdout();
  RestartProgram();
  LoadConfig();
  // Three failing saves must give three console lines but only one alert.
  for (int move = 0; move < 3; ++move) {
    g_undoList.push_back({"e2e4", -1, 0});
    SaveConfig();
  }
  std::string output = testing::internal::GetCapturedStdout();

  const std::string line = "cannot save " + ConfigPath() + ": renaming failed: ";
  std::size_t lines = 0;
  // Searching again from at + 1 counts each occurrence once, so three saves give exactly 3
  // matches.
  for (std::size_t at = output.find(line); at != std::string::npos;
       at = output.find(line, at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 3u) << output;
  EXPECT_EQ(Alerts(), std::vector<std::string>{
                          std::string("Your game could not be saved: The game's file could not be "
                                      "written (Is a directory).") +
                          kAlertTail});

  // The next run tells the player again.
  testing::internal::CaptureStdout();
  // m_shell.calls still holds the first run's alert, so a second alert after the restart makes the
  // count 2.
  RestartProgram();
  LoadConfig();
  SaveConfig();
  output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Alerts().size(), 2u) << output;
}

// A full disk leaves the saved game and its backup byte for byte and no temporary file.
TEST_F(ConfigFailedSaveTest, AFullDiskKeepsBothFilesAndSaysTheDiskIsFull) {
  // Two saves leave both a file and a backup whose bytes the failed save must not touch.
  g_undoList = {{"e2e4", -1, 0}};
  SaveConfig();
  g_undoList.push_back({"e7e5", -1, 0});
  SaveConfig();
  const std::string file = Read(ConfigPath());
  const std::string backup = Read(ConfigPath() + ".bak");
  // The failing save starts from a loaded state, as it would in a later run.
  RestartProgram();
  LoadConfig();
  g_undoList.push_back({"g1f3", -1, 0});
  testing::internal::CaptureStdout();
  {
    // The flush fails only inside this block; ENOSPC is what the alert turns into "The disk is
    // full."
    FailingFlush full(ENOSPC);
    SaveConfig();
  }
  const std::string output = testing::internal::GetCapturedStdout();

  // Exact equality also proves the save printed nothing besides this one line.
  EXPECT_EQ(output, "cannot save " + ConfigPath() + ": flushing failed: No space left on device\n");
  EXPECT_EQ(Alerts(), std::vector<std::string>{std::string("Your game could not be saved: The disk "
                                                           "is full.") +
                                               kAlertTail});
  EXPECT_EQ(Read(ConfigPath()), file);
  EXPECT_EQ(Read(ConfigPath() + ".bak"), backup);
  // Only the two names may remain, so the failed save removed its temporary file.
  EXPECT_EQ(FileNames(m_documents.Path()), (std::set<std::string>{"config.cfg", "config.cfg.bak"}));
}

// A game the reader would refuse is not written, nor are the settings without it: the file
// and its backup keep the last game saved, and the player hears of it as of a failed save.
TEST_F(ConfigFailedSaveTest, AGameTheReaderWouldRefuseLeavesTheLastSaveWithItsGame) {
  // damaged copies the saved game with the second move's kill set to 9, which the reader refuses
  // as a damaged move.
  const std::vector<UndoEntry> saved = {{"e2e4", -1, 0}, {"d7d5", -1, 0}};
  std::vector<UndoEntry> damaged = saved;
  damaged[1].kill = 9;
  const struct {
    const char* title;
    std::vector<UndoEntry> game;
    const char* reason;
    const char* toPlayer;
  } cases[] = {
      {"longer than a saved game keeps",
       std::vector<UndoEntry>(kMaxSavedMoves + 1, UndoEntry{"g1f3", -1, 0}),
       "it has more moves than a saved game keeps", "The game is longer than a saved game can be."},
      {"a damaged move", damaged, "a move is damaged", "A move of the game is damaged."},
  };
  // Each case starts with no file or backup and clears the recorded calls, so its one alert is
  // counted alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    m_shell.calls.clear();
    std::filesystem::remove(ConfigPath());
    std::filesystem::remove(ConfigPath() + ".bak");
    RestartProgram();
    LoadConfig();
    g_undoList = saved;
    g_player1Score = 4;
    // Two saves of the same state make the backup equal the file, which the ASSERT below relies
    // on.
    SaveConfig();
    SaveConfig();
    const std::string lastSave = Read(ConfigPath());
    ASSERT_EQ(Read(ConfigPath() + ".bak"), lastSave);

    // The strength changes too, so an unchanged file shows that the settings were not written
    // without the game.
    g_strength = 30;
    g_undoList = c.game;
    testing::internal::CaptureStdout();
    // Two saves give two console lines, while the player gets one alert.
    SaveConfig();
    SaveConfig();
    const std::string line = ConfigPath() + ": the game in progress (" +
                             std::to_string(c.game.size()) + " moves) is not saved because " +
                             c.reason + "; the file keeps the last save\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line + line);
    EXPECT_EQ(Read(ConfigPath()), lastSave);
    EXPECT_EQ(Read(ConfigPath() + ".bak"), lastSave);
    EXPECT_EQ(Alerts(), std::vector<std::string>{std::string("Your game could not be saved: ") +
                                                 c.toPlayer + kAlertTail});

    // A new run must bring back the last saved game and its score of 4.
    RestartProgram();
    LoadConfig();
    EXPECT_EQ(g_undoList, saved);
    EXPECT_EQ(g_player1Score, 4);
  }
}

// folderIn builds the documents path to use inside the given temporary folder.
struct UnmadeFolderCase {
  const char* title;
  std::string (*folderIn)(const TemporaryFolder& documents);
};

// Lets gtest print a case by its title instead of its bytes.
void PrintTo(const UnmadeFolderCase& c, std::ostream* out) {
  *out << c.title;
}

// The path runs through a regular file, so no folder can be made there.
std::string FolderUnderAFile(const TemporaryFolder& documents) {
  return documents.Write("file", "") + "/chess";
}

// The name has 300 characters, more than common file systems allow for one name. "file" is written
// so that both cases leave the same single entry.
std::string FolderNamedTooLong(const TemporaryFolder& documents) {
  documents.Write("file", "");
  return documents.Path() + "/" + std::string(300, 'a');
}

class ConfigUnmadeFolder : public ConfigFailedSaveTest,
                           public testing::WithParamInterface<UnmadeFolderCase> {};

// Nothing is read there and nothing written, and the player hears of it once per run, as of a
// folder that cannot be written.
TEST_P(ConfigUnmadeFolder, NothingIsWrittenAndThePlayerIsToldOnce) {
  const std::string folder = GetParam().folderIn(m_documents);
  SetDocumentsFolder(folder);
  testing::internal::CaptureStdout();
  RestartProgram();
  LoadConfig();
  g_undoList.push_back({"e2e4", -1, 0});
  SaveConfig();
  SaveConfig();
  const std::string output = testing::internal::GetCapturedStdout();

  EXPECT_NE(output.find("cannot create the documents folder "), std::string::npos) << output;
  std::error_code error;
  // The error_code overload keeps exists from throwing on a name too long to look up.
  EXPECT_FALSE(std::filesystem::exists(folder, error));
  // Only the helper's own "file" may be there: nothing was created for the config.
  EXPECT_EQ(FileNames(m_documents.Path()), (std::set<std::string>{"file"}));
  EXPECT_EQ(Alerts(), std::vector<std::string>{
                          std::string("Your game could not be saved: The game's folder cannot be "
                                      "made.") +
                          kAlertTail});
  // A second run must alert once more, giving 2 in all.
  testing::internal::CaptureStdout();
  RestartProgram();
  LoadConfig();
  SaveConfig();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Alerts().size(), 2u);
}

// Test names come from the case titles.
INSTANTIATE_TEST_SUITE_P(Folders, ConfigUnmadeFolder,
                         testing::Values(UnmadeFolderCase{"AFileInItsPlace", FolderUnderAFile},
                                         UnmadeFolderCase{"APathTooLong", FolderNamedTooLong}),
                         [](const auto& info) { return std::string(info.param.title); });

// Two successful saves must record no alert at all.
TEST_F(ConfigFailedSaveTest, ASaveThatWorksSaysNothingToThePlayer) {
  RestartProgram();
  LoadConfig();
  SaveConfig();
  SaveConfig();
  EXPECT_TRUE(Alerts().empty());
}

}  // namespace
