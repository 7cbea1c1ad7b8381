/*
 * Checks the file-saving helpers against a real temporary folder per test. A save writes its text
 * to a temporary file in the same folder, flushes it, and renames it over the target; some saves
 * also keep a backup or set a damaged file aside. WatchedDurableWrite swaps the flush, rename,
 * write and link calls for recording or failing wrappers, so a test can see the order and contents
 * of each step or make one step fail with a chosen errno. The helpers report failures on stdout,
 * which the tests capture and compare. Each test also checks, by counting the folder's entries,
 * that no temporary file is left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "FileModes.h"
#include "platform/SafeFiles.h"
#include "platform/TemporaryFolder.h"

namespace {

// Reads the file in binary so a zero byte survives. A file that cannot be opened reads as empty
// text, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Counts every entry in the folder, including folders, links and pipes, so any stray temporary
// shows up in the total.
int CountFiles(const std::string& folder) {
  int count = 0;
  // Only the number of entries matters, so the entry itself goes unused.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++count;
  }
  return count;
}

TEST(IsRegularFile, OnlyRegularFilesAndLinksToThemCount) {
  TemporaryFolder folder;
  const std::string file = folder.Write("file", "x");
  // A symbolic link is followed, so a link to a regular file counts as one.
  std::filesystem::create_symlink(file, folder.File("link"));
  std::filesystem::create_directory(folder.File("folder"));
  // A named pipe exists but is not a regular file.
  ASSERT_EQ(0, mkfifo(folder.File("pipe").c_str(), 0600));
  EXPECT_TRUE(IsRegularFile(file));
  EXPECT_TRUE(IsRegularFile(folder.File("link")));
  EXPECT_FALSE(IsRegularFile(folder.File("folder")));
  EXPECT_FALSE(IsRegularFile(folder.File("pipe")));
  EXPECT_FALSE(IsRegularFile(folder.File("missing")));
}

TEST(ReplaceFileContents, WritesANewFileAndReplacesAnOldOneLeavingNoTemporaryFile) {
  TemporaryFolder folder;
  const std::string path = folder.File("config.cfg");
  ASSERT_TRUE(ReplaceFileContents(path, "first"));
  EXPECT_EQ(ReadFile(path), "first");
  // The explicit length 17 keeps the zero byte; building the string from the literal alone would
  // stop at it.
  ASSERT_TRUE(ReplaceFileContents(path, std::string("second\0with a zero", 17)));
  EXPECT_EQ(ReadFile(path), std::string("second\0with a zero", 17));
  ASSERT_TRUE(ReplaceFileContents(path, ""));
  EXPECT_EQ(ReadFile(path), "");
  // Only config.cfg remains after three saves.
  EXPECT_EQ(CountFiles(folder.Path()), 1);
}

TEST(ReplaceFileContents, AFailedSaveNamesThePathAndKeepsThePreviousFile) {
  TemporaryFolder folder;
  // A folder standing where the file should be: the rename over it must fail.
  const std::string path = folder.File("config.cfg");
  // The file inside the folder proves that the failed save left the folder's contents alone.
  std::filesystem::create_directory(path);
  std::ofstream(path + "/inside") << "kept";
  // The failure message goes to stdout, so it is captured here and searched below.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ReplaceFileContents(path, "new"));
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("cannot save " + path), std::string::npos) << output;
  EXPECT_EQ(ReadFile(path + "/inside"), "kept");
  // The single entry is the folder itself.
  EXPECT_EQ(CountFiles(folder.Path()), 1);  // no temporary file left behind
}

struct AccessCase {
  const char* title;
  FileAccess access;
  // Applied for the save only; it matters when a new file is made.
  mode_t umask;
  int replacedMode;  // of the file written over; -1 for a new file
  int mode;          // that the file has after the write
};

// Makes googletest print the case's title instead of the struct's bytes.
void PrintTo(const AccessCase& c, std::ostream* out) {
  *out << c.title;
}

class ReplaceFileContentsAccess : public testing::TestWithParam<AccessCase> {};

// The player's saves, tokens and settings are the owner's only, whatever the file they replace
// allowed. A file for everyone, such as a screenshot, is made as any new file is (0666 less the
// umask), and one written over keeps its mode.
TEST_P(ReplaceFileContentsAccess, GivesTheFileTheModeItsAccessAsksFor) {
  const AccessCase& c = GetParam();
  TemporaryFolder folder;
  const std::string path = folder.File("file");
  // A non-negative mode means an old file with that mode exists before the save.
  if (c.replacedMode >= 0) {
    folder.Write("file", "old");
    ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.replacedMode)), 0);
  }
  const ScopedUmask mask(c.umask);
  ASSERT_TRUE(ReplaceFileContents(path, "new", c.access));
  // The mode is printed in octal so it can be compared with the octal values in the table.
  EXPECT_EQ(PermissionsOf(path.c_str()), c.mode) << std::oct << PermissionsOf(path.c_str());
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(CountFiles(folder.Path()), 1);
}

// For a new file made as any file, the mode is 0666 less the umask: under 027 that gives 0640. A
// replaced file keeps its mode, so 0664 survives even the tight 077 mask. An owner-only save
// always ends at 0600. The titles also name the test instances.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceFileContentsAccess,
    testing::Values(
        AccessCase{"OwnerOnlyNew", FileAccess::kOwnerOnly, 022, -1, 0600},
        AccessCase{"OwnerOnlyOverReadableByAll", FileAccess::kOwnerOnly, 022, 0644, 0600},
        AccessCase{"AsAnyFileNew", FileAccess::kAsAnyFile, 022, -1, 0644},
        AccessCase{"AsAnyFileNewUnderAnotherMask", FileAccess::kAsAnyFile, 027, -1, 0640},
        AccessCase{"AsAnyFileNewUnderNoMask", FileAccess::kAsAnyFile, 0, -1, 0666},
        AccessCase{"AsAnyFileOverReadableByAll", FileAccess::kAsAnyFile, 022, 0644, 0644},
        AccessCase{"AsAnyFileOverGroupWritableUnderATightMask", FileAccess::kAsAnyFile, 077, 0664,
                   0664},
        AccessCase{"AsAnyFileOverOwnerOnly", FileAccess::kAsAnyFile, 0, 0600, 0600}),
    [](const testing::TestParamInfo<AccessCase>& info) { return info.param.title; });

// The saves that keep a backup or set a damaged file aside are the owner's only too, and so is
// the backup.
TEST(OwnerOnlySaves, TheFileItsBackupAndARepairedFileAreTheOwnersOnly) {
  TemporaryFolder folder;
  const std::string path = folder.Write("config.cfg", "previous");
  // The old file is readable by all, so the 0600 below can come only from the save.
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  const ScopedUmask mask(022);
  ASSERT_TRUE(ReplaceFileKeepingBackup(path, "new", "previous"));
  EXPECT_EQ(PermissionsOf(path.c_str()), 0600);
  // The .bak that the save wrote is owner-only as well.
  EXPECT_EQ(PermissionsOf(BackupPathOf(path).c_str()), 0600);

  // The mode is widened again so the repair's own result is what gets tested.
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(ReplaceDamagedFile(path, "repaired"));
  // The "is kept as" message is read only to end the capture.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(PermissionsOf(path.c_str()), 0600);
}

// The file a descriptor is open on.
std::string PathOf(int descriptor) {
  // On Linux each open descriptor appears under /proc/self/fd as a link to its file, so the hooks
  // can tell which file a flush ran on.
  return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor)).string();
}

// Watches the durable write's system calls while it lives; the real calls still run.
class WatchedDurableWrite {
 public:
  // Installs an empty set of calls and keeps the set that was there before. Tests that leave
  // members empty still expect the save to go through, so an empty member stands for the real
  // call.
  WatchedDurableWrite() : m_previous(ReplaceDurableWriteCalls({})) {}
  // The previous calls come back even when a failed ASSERT leaves the test early.
  ~WatchedDurableWrite() { ReplaceDurableWriteCalls(m_previous); }
  // A copy would restore the previous calls twice.
  WatchedDurableWrite(const WatchedDurableWrite&) = delete;
  WatchedDurableWrite& operator=(const WatchedDurableWrite&) = delete;

  // Replaces the whole set, so any member not given reverts to the real call.
  void Use(DurableWriteCalls calls) { ReplaceDurableWriteCalls(std::move(calls)); }

 private:
  // The calls that were in place before this watch.
  DurableWriteCalls m_previous;
};

TEST(ReplaceFileContents, TheTemporaryFileIsFlushedWholeBeforeItIsRenamedOverTheOld) {
  TemporaryFolder folder;
  const std::string path = folder.Write("config.cfg", "old");
  std::vector<std::string> calls;
  WatchedDurableWrite watch;
  // The contents are read at flush time, which proves the whole text was written before the flush.
  watch.Use({[&](int descriptor) {
               const std::string file = PathOf(descriptor);
               calls.push_back("flush " + file + " holding " + ReadFile(file));
               return fsync(descriptor);
             },
             [&](const char* from, const char* to) {
               calls.push_back(std::string("rename ") + from + " to " + to);
               return std::rename(from, to);
             }});
  ASSERT_TRUE(ReplaceFileContents(path, "new contents"));

  // A plain save makes one flush and one rename, and no folder flush.
  ASSERT_EQ(calls.size(), 2u);
  // Six characters is the length of "flush ", so this cuts the temporary file's path out of the
  // record.
  const std::string temporary = calls[0].substr(6, calls[0].find(" holding") - 6);
  EXPECT_NE(temporary, path);
  // The temporary file sits beside the target, so the rename stays within one folder.
  EXPECT_EQ(std::filesystem::path(temporary).parent_path(), folder.Path());
  EXPECT_EQ(calls[0], "flush " + temporary + " holding new contents");
  EXPECT_EQ(calls[1], "rename " + temporary + " to " + path);
  EXPECT_EQ(ReadFile(path), "new contents");
}

TEST(ReplaceFileContents, AFailedFlushIsReportedAndLeavesTheOldFileAsItWas) {
  TemporaryFolder folder;
  const std::string path = folder.Write("config.cfg", "old");
  bool renamed = false;
  WatchedDurableWrite watch;
  // The flush reports an I/O error without running the real call.
  watch.Use({[](int) {
               errno = EIO;
               return -1;
             },
             [&](const char* from, const char* to) {
               renamed = true;
               return std::rename(from, to);
             }});
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ReplaceFileContents(path, "new"));
  const std::string output = testing::internal::GetCapturedStdout();

  // The message names the path and the step and ends with the system's text for the error.
  EXPECT_EQ(output, "cannot save " + path + ": flushing failed: " + std::strerror(EIO) + "\n");
  // A failed flush stops the save before the rename.
  EXPECT_FALSE(renamed);
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(CountFiles(folder.Path()), 1);  // no temporary file left behind
}

TEST(ReplaceFileContents, AMissingFolderFailsWithAMessage) {
  TemporaryFolder folder;
  const std::string path = folder.File("missing/config.cfg");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ReplaceFileContents(path, "new"));
  EXPECT_NE(testing::internal::GetCapturedStdout().find(path), std::string::npos);
  // An empty path fails as well; its message is not checked.
  EXPECT_FALSE(ReplaceFileContents("", "new"));
}

TEST(ReplaceFileKeepingBackup, KeepsThePreviousFileAsBakFlushedAndNamedBeforeTheNewFile) {
  TemporaryFolder folder;
  const std::string path = folder.Write("config.cfg", "previous");
  folder.Write("config.cfg.bak", "older");
  std::vector<std::string> calls;
  WatchedDurableWrite watch;
  watch.Use({[&](int descriptor) {
               const std::string file = PathOf(descriptor);
               // The folder's flush is recorded apart from file flushes, because a folder cannot
               // be read as text.
               calls.push_back(std::filesystem::is_directory(file)
                                   ? "flush folder " + file
                                   : "flush " + file + " holding " + ReadFile(file));
               return fsync(descriptor);
             },
             [&](const char* from, const char* to) {
               calls.push_back(std::string("rename ") + from + " to " + to);
               return std::rename(from, to);
             }});
  // The third argument is the text to keep as the backup, here the file's current contents.
  ASSERT_TRUE(ReplaceFileKeepingBackup(path, "new", ReadFile(path)));

  // The order is: flush the new text, flush the backup, rename the backup onto .bak, flush the
  // folder so the backup's name is on disk, and only then rename the new file over the old one.
  ASSERT_EQ(calls.size(), 5u);
  const auto temporaryIn = [](const std::string& call) {
    return call.substr(6, call.find(" holding") - 6);
  };
  const std::string temporary = temporaryIn(calls[0]);
  const std::string backupTemporary = temporaryIn(calls[1]);
  EXPECT_EQ(calls[0], "flush " + temporary + " holding new");
  EXPECT_EQ(calls[1], "flush " + backupTemporary + " holding previous");
  EXPECT_EQ(calls[2], "rename " + backupTemporary + " to " + path + ".bak");
  EXPECT_EQ(calls[3], "flush folder " + folder.Path());
  EXPECT_EQ(calls[4], "rename " + temporary + " to " + path);
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(ReadFile(path + ".bak"), "previous");
  // The older .bak was replaced, so the folder holds just the file and its backup.
  EXPECT_EQ(CountFiles(folder.Path()), 2);
}

struct FailedStepCase {
  const char* title;
  // Matches the order in the test above: 0 flushes the new text, 1 flushes the backup, 2 renames
  // the backup, 3 flushes the folder and 4 renames the new file.
  int failingCall;          // counted over flushes and renames together, from 0
  const char* step;         // in the message; "$" stands for the file's path
  const char* backupAfter;  // the backup's contents after the failure
};

void PrintTo(const FailedStepCase& c, std::ostream* out) {
  *out << c.title;
}

class ReplaceFileKeepingBackupFailure : public testing::TestWithParam<FailedStepCase> {};

// A failure before the renames (a full disk is one) leaves both files byte for byte; a
// failure after the backup took its name leaves the file and a backup of it. Never is a
// temporary file left behind.
TEST_P(ReplaceFileKeepingBackupFailure, LeavesAWholeFileAndNoTemporary) {
  const FailedStepCase& c = GetParam();
  TemporaryFolder folder;
  const std::string path = folder.Write("config.cfg", "previous");
  folder.Write("config.cfg.bak", "older");
  int call = 0;
  // Every flush and rename counts once, and the post-increment makes the first call number 0. Only
  // the chosen call fails, with ENOSPC, so the message's error text is known.
  const auto failHere = [&] {
    if (call++ != c.failingCall) {
      return false;
    }
    errno = ENOSPC;
    return true;
  };
  WatchedDurableWrite watch;
  // A failing call returns -1 without running the real call, so that step never touches the disk.
  watch.Use(
      {[&](int descriptor) { return failHere() ? -1 : fsync(descriptor); },
       [&](const char* from, const char* to) { return failHere() ? -1 : std::rename(from, to); }});
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ReplaceFileKeepingBackup(path, "new", "previous"));
  // errno is read before capture ends, to check that the save leaves the failing call's error in
  // place.
  const int error = errno;
  const std::string output = testing::internal::GetCapturedStdout();

  std::string step = c.step;
  // Puts the file's path where "$" stands.
  if (const std::size_t file = step.find('$'); file != std::string::npos) {
    step.replace(file, 1, path);
  }
  EXPECT_EQ(output,
            "cannot save " + path + ": " + step + " failed: " + std::strerror(ENOSPC) + "\n");
  EXPECT_EQ(error, ENOSPC);
  EXPECT_EQ(ReadFile(path), "previous");
  // The backup still holds "older" up to the failed backup rename, and "previous" once that rename
  // is done.
  EXPECT_EQ(ReadFile(path + ".bak"), c.backupAfter);
  // The file and its backup remain, with no temporary file.
  EXPECT_EQ(CountFiles(folder.Path()), 2);
}

// FlushingTheFolder fails at call 3: the backup is already "previous" by then, but the file itself
// is not yet replaced.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceFileKeepingBackupFailure,
    testing::Values(
        FailedStepCase{"FlushingTheNewFile", 0, "flushing", "older"},
        FailedStepCase{"FlushingTheBackup", 1, "keeping the backup $.bak (flushing)", "older"},
        FailedStepCase{"RenamingTheBackup", 2, "keeping the backup $.bak (renaming)", "older"},
        FailedStepCase{"FlushingTheFolder", 3, "flushing the folder", "previous"},
        FailedStepCase{"RenamingTheNewFile", 4, "renaming", "previous"}),
    [](const testing::TestParamInfo<FailedStepCase>& info) { return info.param.title; });

// Fails for every user, root included, as a folder that cannot be written would.
TEST(ReplaceFileKeepingBackup, AFolderInTheBackupsPlaceStopsTheSaveBeforeTheFileIsTouched) {
  TemporaryFolder folder;
  const std::string path = folder.Write("config.cfg", "previous");
  // A folder under the backup's name makes the backup step fail for any user.
  std::filesystem::create_directory(path + ".bak");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ReplaceFileKeepingBackup(path, "new", "previous"));
  const std::string output = testing::internal::GetCapturedStdout();

  EXPECT_NE(output.find("cannot save " + path), std::string::npos) << output;
  EXPECT_EQ(ReadFile(path), "previous");
  EXPECT_TRUE(std::filesystem::is_directory(path + ".bak"));
  // The two entries are the file and the folder named .bak.
  EXPECT_EQ(CountFiles(folder.Path()), 2);
}

// The damaged file keeps its name until the replacement, written and flushed first, takes it:
// a kill at any step leaves a file to read under the name.
TEST(ReplaceDamagedFile, TheDamagedFileGetsItsSecondNameAfterTheWriteAndKeepsItsOwnUntilTheRename) {
  TemporaryFolder folder;
  const std::string path = folder.Write("config.cfg", "damaged");
  // An older .bad and a .bak are present so the test can show which one changes.
  folder.Write("config.cfg.bad", "older damage");
  folder.Write("config.cfg.bak", "backup");
  std::vector<std::string> calls;
  WatchedDurableWrite watch;
  watch.Use({[&](int descriptor) {
               calls.push_back("flush " + PathOf(descriptor) + " holding " +
                               ReadFile(PathOf(descriptor)));
               return fsync(descriptor);
             },
             [&](const char* from, const char* to) {
               // Each rename also records what the file's own name holds at that moment, proving
               // the damaged text keeps the name until the final rename.
               calls.push_back(std::string("rename ") + from + " to " + to + ", " + path +
                               " holding " + ReadFile(path));
               return std::rename(from, to);
             },
             [&](int descriptor, const void* bytes, size_t count) {
               calls.push_back("write " + PathOf(descriptor));
               return write(descriptor, bytes, count);
             },
             [&](const char* existing, const char* newName) {
               calls.push_back(std::string("link ") + existing + " as " + newName);
               return link(existing, newName);
             }});
  testing::internal::CaptureStdout();
  ASSERT_TRUE(ReplaceDamagedFile(path, "replacement"));
  const std::string output = testing::internal::GetCapturedStdout();

  // The order is: write the temporary file, flush it, link the damaged file as .bad, and rename
  // the temporary file over the name.
  ASSERT_EQ(calls.size(), 4u);
  // Six characters is the length of "write ", which leaves the temporary path.
  const std::string temporary = calls[0].substr(6);
  EXPECT_EQ(std::filesystem::path(temporary).parent_path(), folder.Path());
  EXPECT_EQ(calls[1], "flush " + temporary + " holding replacement");
  EXPECT_EQ(calls[2], "link " + path + " as " + path + ".bad");
  EXPECT_EQ(calls[3], "rename " + temporary + " to " + path + ", " + path + " holding damaged");
  EXPECT_EQ(output, path + " is kept as " + path + ".bad\n");
  EXPECT_EQ(ReadFile(path), "replacement");
  // The older damage in .bad gives way to the current damaged text.
  EXPECT_EQ(ReadFile(path + ".bad"), "damaged");
  EXPECT_EQ(ReadFile(path + ".bak"), "backup");
  // The file, .bad and .bak remain, and no temporary file.
  EXPECT_EQ(CountFiles(folder.Path()), 3);
}

struct RefusedLinkCase {
  const char* title;
  // The errno that the link call fails with.
  int error;       // what the second name is refused with
  bool keptAside;  // the damaged file still kept, by a rename
};

void PrintTo(const RefusedLinkCase& c, std::ostream* out) {
  *out << c.title;
}

class ReplaceDamagedFileRefusedLink : public testing::TestWithParam<RefusedLinkCase> {};

// A file system without second names gets the damaged file renamed aside; any other refusal
// costs only the evidence, never the replacement.
TEST_P(ReplaceDamagedFileRefusedLink, StillReplacesTheFile) {
  TemporaryFolder folder;
  const std::string path = folder.Write("config.cfg", "damaged");
  WatchedDurableWrite watch;
  // Only the link call is replaced, and it always fails with the case's error.
  watch.Use({{}, {}, {}, [&](const char*, const char*) {
               errno = GetParam().error;
               return -1;
             }});
  testing::internal::CaptureStdout();
  EXPECT_TRUE(ReplaceDamagedFile(path, "replacement"));
  const std::string output = testing::internal::GetCapturedStdout();

  EXPECT_EQ(ReadFile(path), "replacement");
  if (GetParam().keptAside) {
    EXPECT_EQ(output, path + " is kept as " + path + ".bad\n");
    EXPECT_EQ(ReadFile(path + ".bad"), "damaged");
  } else {
    // The damaged file is lost, but the replacement is still written and the save succeeds.
    EXPECT_EQ(output, "cannot keep " + path + " as " + path +
                          ".bad: " + std::strerror(GetParam().error) + "; it is not kept\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
  }
}

// EPERM gets the damaged file renamed aside as .bad; ENOSPC leaves no .bad at all.
INSTANTIATE_TEST_SUITE_P(Table, ReplaceDamagedFileRefusedLink,
                         testing::Values(RefusedLinkCase{"NoHardLinks", EPERM, true},
                                         RefusedLinkCase{"NoSpace", ENOSPC, false}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST(ReplaceDamagedFile, AFailedWriteLeavesTheDamagedFileAsItWas) {
  TemporaryFolder folder;
  const std::string path = folder.Write("config.cfg", "damaged");
  WatchedDurableWrite watch;
  // Only the flush is given, and it fails, so the write and rename that follow do not happen.
  watch.Use({[](int) {
    errno = ENOSPC;
    return -1;
  }});
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ReplaceDamagedFile(path, "replacement"));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ReadFile(path), "damaged");
  // The temporary file is gone and no .bad was made.
  EXPECT_EQ(CountFiles(folder.Path()), 1);
}

TEST(SetDamagedFileAside, RenamesToBadReplacingAnOlderOne) {
  TemporaryFolder folder;
  const std::string path = folder.File("config.cfg");
  // An older .bad is already there, so the rename has to replace it.
  std::ofstream(path + ".bad") << "older";
  std::ofstream(path) << "<broken";
  testing::internal::CaptureStdout();
  EXPECT_TRUE(SetDamagedFileAside(path));
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(ReadFile(path + ".bad"), "<broken");
}

TEST(SetDamagedFileAside, AMissingFileFailsWithAMessage) {
  TemporaryFolder folder;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(SetDamagedFileAside(folder.File("none")));
  // The message names the file that could not be set aside.
  EXPECT_NE(testing::internal::GetCapturedStdout().find(folder.File("none")), std::string::npos);
}

}  // namespace

// A save killed before its renames leaves its temporary files under the names the saver gives
// them; the next start removes those, and nothing else, however alike its name.
TEST(RemoveInterruptedSaves, RemovesWhatSavesCutShortLeftAndNothingElse) {
  TemporaryFolder folder;
  const std::string path = folder.Write("config.cfg", "previous");
  std::vector<std::string> leftBehind;
  {
    // The watch ends with this block, so the removal below runs with the real calls.
    WatchedDurableWrite watch;
    // Each flushed file that is not a folder is a temporary file the saver made.
    watch.Use({[&](int descriptor) {
                 const std::string file = PathOf(descriptor);
                 if (!std::filesystem::is_directory(file)) {
                   leftBehind.push_back(file);
                 }
                 return fsync(descriptor);
               },
               [&](const char* from, const char* to) {
                 // Each temporary file is copied before its rename, so after the saves finish the
                 // copies can be put back to look like saves killed before their renames.
                 std::filesystem::copy_file(from, std::string(from) + "-copy");
                 return std::rename(from, to);
               }});
    ASSERT_TRUE(ReplaceFileKeepingBackup(path, "new", "previous"));
    ASSERT_TRUE(ReplaceFileContents(folder.File("UserDefaults.xml"), "defaults"));
  }
  // Three temporary files: the new text and the backup from the first save, and one from the
  // second save.
  ASSERT_EQ(leftBehind.size(), 3u);
  for (const std::string& temporary : leftBehind) {
    std::filesystem::rename(temporary + "-copy", temporary);
  }
  // The saves' own files, plus names close to the temporaries' names but not made by the saver,
  // all of which must survive.
  const std::vector<std::string> kept = {"config.cfg",
                                         "config.cfg.bak",
                                         "UserDefaults.xml",
                                         "config.cfg.bad",
                                         "config.cfg.backup",
                                         "config.cfg.saving-12345",
                                         ".saving-abc123",
                                         "config.cfg.saving-1234567",
                                         "config.cfg.saving-ab_123",
                                         "book.txt"};
  for (const std::string& name : kept) {
    // Files that the saves already wrote keep their contents.
    if (!std::filesystem::exists(folder.File(name))) {
      folder.Write(name, "the player's");
    }
  }
  // A folder and a link under names like a temporary's are kept as well.
  std::filesystem::create_directory(folder.File("folder.saving-abc123"));
  std::filesystem::create_symlink(path, folder.File("link.saving-abc123"));

  testing::internal::CaptureStdout();
  RemoveInterruptedSaves(folder.Path());
  const std::string output = testing::internal::GetCapturedStdout();
  for (const std::string& temporary : leftBehind) {
    EXPECT_FALSE(std::filesystem::exists(temporary)) << temporary;
    // Each removed file gets its own line on stdout.
    EXPECT_NE(output.find(temporary + " was left by a save that did not finish; it is removed\n"),
              std::string::npos)
        << output;
  }
  for (const std::string& name : kept) {
    EXPECT_TRUE(std::filesystem::exists(folder.File(name))) << name;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("folder.saving-abc123")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.saving-abc123")));
  EXPECT_EQ(ReadFile(path), "new");
  // The two extra entries are the folder and the link.
  EXPECT_EQ(CountFiles(folder.Path()), static_cast<int>(kept.size()) + 2);

  RemoveInterruptedSaves(folder.File("missing"));  // no folder: nothing to do, nothing said
}
