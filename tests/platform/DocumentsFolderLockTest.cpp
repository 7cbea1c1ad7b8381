/*
 * Tests DocumentsFolderLock, which claims a documents folder for one running game through a
 * running.lock file inside it. LockHolder plays another game in a separate process, so the table
 * can set up a live holder, one killed with SIGKILL, and a killed one whose forked child lives on.
 * Each case checks the outcome, the owner's pid, the single printed line, and that a game refused
 * the folder leaves its entries unchanged.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/DocumentsFolderLock.h"
#include "platform/TemporaryFolder.h"

namespace {

using Outcome = DocumentsFolderLock::Outcome;

const char* NameOf(Outcome outcome) {
  return outcome == Outcome::kHeld ? "held" : outcome == Outcome::kInUse ? "in use" : "unavailable";
}

// Another program on the folder: a process of its own that takes the lock and waits to be
// killed. With `forksAChild`, once it holds the lock it forks a child that runs on without
// exec, as the process in which SDL shows a dialog does.
class LockHolder {
 public:
  // The child takes the lock, then reports over a pipe whether it holds it and the pid of any
  // forked grandchild. The parent reads both before the constructor returns, so Holds is true only
  // once the lock is really taken. stdout is flushed first so buffered output is not printed by
  // both processes.
  LockHolder(const std::string& folder, bool forksAChild) {
    int report[2];
    if (pipe(report) != 0) {
      return;
    }
    std::fflush(stdout);
    m_pid = fork();
    if (m_pid == 0) {
      close(report[0]);
      // The child never leaves this block: it ends in pause or _exit, so the test code after the
      // constructor runs only in the parent.
      const DocumentsFolderLock lock(folder);
      pid_t child = 0;
      // The grandchild is forked after the lock is taken, so it inherits what the lock holds open,
      // and it waits without exec.
      if (forksAChild && (child = fork()) == 0) {
        while (true) {
          pause();
        }
      }
      const bool held = lock.Result() == Outcome::kHeld;
      if (write(report[1], &held, sizeof held) == sizeof held &&
          write(report[1], &child, sizeof child) == sizeof child) {
        while (true) {
          pause();
        }
      }
      // _exit ends the child without running exit handlers or flushing the stdio buffers copied
      // from the parent.
      _exit(1);
    }
    close(report[1]);
    bool held = false;
    // A short read, as when the child exits before writing, leaves Holds false.
    m_holds = read(report[0], &held, sizeof held) == sizeof held && held &&
              read(report[0], &m_child, sizeof m_child) == sizeof m_child;
    close(report[0]);
  }

  // The grandchild is not this process's child, so it is signalled here but not reaped.
  ~LockHolder() {
    Kill();
    if (m_child > 0) {
      kill(m_child, SIGKILL);
    }
  }

  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool Holds() const { return m_holds; }
  pid_t Pid() const { return m_pid; }
  // Signal 0 only tests whether the process exists; nothing is delivered.
  bool ChildRuns() const { return m_child > 0 && kill(m_child, 0) == 0; }

  // As SIGKILL or a crash ends a game: nothing of it runs at its end.
  void Kill() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      // Reaping the child means Kill returns only after the process has ended and released what it
      // held.
      waitpid(m_pid, nullptr, 0);
      m_pid = -1;
    }
  }

 private:
  pid_t m_pid = -1;
  pid_t m_child = 0;
  bool m_holds = false;
};

// The error_code overload gives an empty set for a folder that cannot be listed instead of
// throwing.
std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

enum class Other { kNone, kRunning, kKilled, kKilledLeavingAForkedChild };

struct LockCase {
  const char* name;
  // Prepares the temporary folder; returns the documents folder to lock.
  std::string (*folder)(const TemporaryFolder& temporary);
  Other other;
  Outcome outcome;
  const char* said;  // a part of the line printed, or empty when nothing is
};

void PrintTo(const LockCase& c, std::ostream* out) {
  *out << c.name;
}

std::string Itself(const TemporaryFolder& temporary) {
  return temporary.Path();
}

// The documents path is a regular file, so no lock file can be created under it.
std::string UnderAFile(const TemporaryFolder& temporary) {
  return temporary.Write("documents", "a file where the folder should be");
}

std::string WithAFolderAsTheLockFile(const TemporaryFolder& temporary) {
  std::filesystem::create_directory(temporary.File("running.lock"));
  return temporary.Path();
}

// The lock path is a symbolic link to a file outside the folder; the test later checks that file
// still reads "kept".
std::string WithALinkAsTheLockFile(const TemporaryFolder& temporary) {
  std::filesystem::create_directory(temporary.File("documents"));
  std::filesystem::create_symlink(temporary.Write("elsewhere", "kept"),
                                  temporary.File("documents/running.lock"));
  return temporary.File("documents");
}

// An empty folder name must give kUnavailable without printing anything.
std::string NoFolder(const TemporaryFolder&) {
  return "";
}

class DocumentsFolderLockTest : public ::testing::TestWithParam<LockCase> {
 protected:
  TemporaryFolder m_temporary;
};

TEST_P(DocumentsFolderLockTest, OneProgramOwnsTheFolderUntilItEnds) {
  const LockCase& c = GetParam();
  const std::string folder = c.folder(m_temporary);
  std::unique_ptr<LockHolder> other;
  pid_t otherPid = 0;
  if (c.other != Other::kNone) {
    other = std::make_unique<LockHolder>(folder, c.other == Other::kKilledLeavingAForkedChild);
    ASSERT_TRUE(other->Holds());
    otherPid = other->Pid();
  }
  // The holder dies before this game tries the lock, so its lock must no longer count as a running
  // game.
  if (c.other == Other::kKilled || c.other == Other::kKilledLeavingAForkedChild) {
    other->Kill();
  }
  if (c.other == Other::kKilledLeavingAForkedChild) {
    ASSERT_TRUE(other->ChildRuns());
  }
  // The entries are taken before the lock so a refused or failed attempt can be checked to add or
  // remove nothing.
  const std::set<std::string> before = Entries(m_temporary.Path());
  testing::internal::CaptureStdout();
  {
    // The lock lives only in this block, and the output is read right after construction, so only
    // the constructor's line is checked.
    const DocumentsFolderLock lock(folder);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_STREQ(NameOf(lock.Result()), NameOf(c.outcome)) << said;
    if (c.outcome == Outcome::kInUse) {
      EXPECT_EQ(lock.Owner(), otherPid);
      EXPECT_EQ(lock.InUseText(), "a game is already running with the documents folder " + folder +
                                      " (process " + std::to_string(otherPid) + ")");
    }
    if (c.outcome != Outcome::kHeld) {
      EXPECT_EQ(Entries(m_temporary.Path()), before) << "a program that does not own the folder "
                                                        "leaves it as it is";
    }
    // An empty expected text means the attempt must be silent; otherwise the output must contain
    // that text on exactly one line, with its only newline as the last character.
    if (c.said[0] == '\0') {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
      EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }
  }
  // Only the symlink case creates "elsewhere", and its target must stay unchanged; the other cases
  // expect empty text for a file they never made.
  EXPECT_EQ(m_temporary.Read("elsewhere"), c.folder == WithALinkAsTheLockFile ? "kept" : "");
  // A new attempt after this lock's end still finds the other game's lock, so a refused attempt
  // left the owner's lock in place.
  if (c.other == Other::kRunning) {
    EXPECT_STREQ(NameOf(DocumentsFolderLock(folder).Result()), "in use")
        << "a program refused the folder leaves its owner's lock alone";
  }
}

// An unusable lock path gives kUnavailable with one line naming the path and the system's reason.
// Both killed cases, even the one whose forked child runs on, give kHeld.
INSTANTIATE_TEST_SUITE_P(
    Folders, DocumentsFolderLockTest,
    ::testing::Values(
        LockCase{"Free", Itself, Other::kNone, Outcome::kHeld, ""},
        LockCase{"HeldByAnotherProgram", Itself, Other::kRunning, Outcome::kInUse, ""},
        LockCase{"HeldByAProgramKilledSinceWithSigkill", Itself, Other::kKilled, Outcome::kHeld,
                 ""},
        LockCase{"HeldByAKilledProgramWhoseForkedChildRunsOn", Itself,
                 Other::kKilledLeavingAForkedChild, Outcome::kHeld, ""},
        LockCase{"NamedUnderAFile", UnderAFile, Other::kNone, Outcome::kUnavailable,
                 "/documents/running.lock: cannot be opened (Not a directory); a second game on "
                 "this folder would not be noticed"},
        LockCase{"WithAFolderAsTheLockFile", WithAFolderAsTheLockFile, Other::kNone,
                 Outcome::kUnavailable, "/running.lock: cannot be opened (Is a directory)"},
        LockCase{"WithALinkAsTheLockFile", WithALinkAsTheLockFile, Other::kNone,
                 Outcome::kUnavailable, "/documents/running.lock: cannot be opened"},
        LockCase{"NoFolder", NoFolder, Other::kNone, Outcome::kUnavailable, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
