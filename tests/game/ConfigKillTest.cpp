// A start that repairs config.cfg, killed at every step of its saves: the start after it must
// still have the game and the settings.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "ConfigBackupFixture.h"
#include "platform/SafeFiles.h"
#include "states/Config.h"

namespace {

// The exit status of a child that the durable write ended, as a kill would have.
constexpr int kKilled = 77;

// Makes the durable write's step number `step` (1 the first) end the process, as a kill
// there would: a write after half its bytes, every other call before it happens. The steps
// before it run as they would.
void KillAtStep(int step) {
  auto count = std::make_shared<int>(0);
  const auto killHere = [count, step] { return ++*count == step; };
  ReplaceDurableWriteCalls({[killHere](int descriptor) {
                              if (killHere()) {
                                _exit(kKilled);
                              }
                              return fsync(descriptor);
                            },
                            [killHere](const char* from, const char* to) {
                              if (killHere()) {
                                _exit(kKilled);
                              }
                              return std::rename(from, to);
                            },
                            [killHere](int descriptor, const void* bytes, size_t count) -> ssize_t {
                              if (killHere()) {
                                [[maybe_unused]] const ssize_t half =
                                    write(descriptor, bytes, count / 2);
                                _exit(kKilled);
                              }
                              return write(descriptor, bytes, count);
                            },
                            [killHere](const char* existing, const char* newName) {
                              if (killHere()) {
                                _exit(kKilled);
                              }
                              return link(existing, newName);
                            }});
}

// What the program does at a start with config.cfg, before the first frame.
void Start(const std::string& documents) {
  RemoveInterruptedSaves(documents);
  LoadConfig();
  CheckSavedGameReplays();
}

// Runs a start in a child process killed at step `step`. True when the kill came; false when
// the start was done in fewer steps.
bool StartKilledAt(int step, const std::string& documents) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    KillAtStep(step);
    SetFreshProgramGlobals();
    Start(documents);
    _exit(0);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kKilled) << WEXITSTATUS(status);
  return WIFEXITED(status) && WEXITSTATUS(status) == kKilled;
}

// A config.cfg that the start must repair, with or without a backup, and what the start
// after a kill must hold.
struct RepairCase {
  const char* name;
  std::string (*damage)(const std::string& later);
  bool withBackup;
  bool gameKept;  // kEarlier from the backup; else kLater's settings without a game
};

void PrintTo(const RepairCase& c, std::ostream* out) {
  *out << c.name;
}

std::string CutShort(const std::string& later) {
  return later.substr(0, later.size() / 2);
}

std::string WithDamagedMove(const std::string& later) {
  std::string damaged = later;
  return damaged.replace(damaged.find("b8c6"), 4, "b8c9");
}

std::string WithoutTheCastlingsRook(const std::string& later) {
  return ConfigBackupFixture::WithHalfCastling(later);
}

class ConfigKillTest : public ConfigBackupFixture,
                       public testing::WithParamInterface<RepairCase> {};

TEST_P(ConfigKillTest, AKillAtAnyStepOfTheRepairLosesNeitherTheGameNorTheSettings) {
  const RepairCase& c = GetParam();
  const auto [earlier, later] = SaveTwice();
  SavedState expected = kEarlier;
  if (!c.gameKept) {
    expected = kLater;
    expected.moves.clear();
    expected.player1Score = expected.player2Score = 0;
    expected.player1Time = expected.player2Time = 0.0f;
  }
  int step = 1;
  for (;; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    std::filesystem::remove(BadPath());
    WriteConfig(c.damage(later));
    if (!c.withBackup) {
      std::filesystem::remove(BackupPath());
    }
    const bool killed = StartKilledAt(step, m_documents.Path());

    std::string output;
    testing::internal::CaptureStdout();
    RemoveInterruptedSaves(m_documents.Path());
    testing::internal::GetCapturedStdout();
    Restart(output);
    ASSERT_EQ(Globals(), expected) << output;
    // Its first saves keep them too, for the start after it.
    SaveConfig();
    SaveConfig();
    Restart(output);
    ASSERT_EQ(Globals(), expected) << output;
    if (!killed) {
      break;
    }
    if (c.withBackup) {
      std::ofstream(BackupPath(), std::ios::binary) << earlier;
    }
  }
  // The write, the flush, the second name of the damaged file and the rename, at least.
  EXPECT_GE(step, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Repairs, ConfigKillTest,
    testing::Values(RepairCase{"CutShortWithABackup", CutShort, true, true},
                    RepairCase{"NotReplayingWithABackup", WithoutTheCastlingsRook, true, true},
                    RepairCase{"ADamagedMoveWithoutABackup", WithDamagedMove, false, false},
                    RepairCase{"NotReplayingWithoutABackup", WithoutTheCastlingsRook, false,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
