#include "platform/SafeFiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>

namespace {

// A temporary file is named after the file it will replace, this mark, and six letters or
// digits chosen so that no other file of the folder has the name.
constexpr std::string_view kTemporaryMark = ".saving-";
constexpr std::string_view kTemporaryLetters = "XXXXXX";

DurableWriteCalls& Calls() {
  static DurableWriteCalls calls;
  return calls;
}

int Flush(int descriptor) {
  return Calls().flush ? Calls().flush(descriptor) : fsync(descriptor);
}

int Rename(const std::string& from, const std::string& to) {
  return Calls().rename ? Calls().rename(from.c_str(), to.c_str())
                        : std::rename(from.c_str(), to.c_str());
}

ssize_t Write(int descriptor, std::string_view bytes) {
  return Calls().write ? Calls().write(descriptor, bytes.data(), bytes.size())
                       : write(descriptor, bytes.data(), bytes.size());
}

int Link(const std::string& existing, const std::string& newName) {
  return Calls().link ? Calls().link(existing.c_str(), newName.c_str())
                      : link(existing.c_str(), newName.c_str());
}

bool WriteAll(int descriptor, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = Write(descriptor, contents);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Removes a temporary file after a failure without losing the failure's errno.
void RemoveTemporary(const std::string& temporary) {
  const int error = errno;
  unlink(temporary.c_str());
  errno = error;
}

// Prints why `path` could not be saved; errno keeps the cause for the caller.
bool Fail(const std::string& path, const std::string& step) {
  const int error = errno;
  std::printf("cannot save %s: %s failed: %s\n", path.c_str(), step.c_str(), std::strerror(error));
  errno = error;
  return false;
}

// Creates and opens for writing a file named `name` with its last six letters chosen so that
// no other file has the name, as mkstemp does, but with `mode` less the umask as open(2) gives
// it: mkstemp makes every file the owner's only.
int CreateUniqueFile(std::string& name, mode_t mode) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  const std::size_t first = name.size() - kTemporaryLetters.size();
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t at = first; at < name.size(); ++at) {
      name[at] = kLetters[pick(generator)];
    }
    const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor >= 0 || errno != EEXIST) {
      return descriptor;
    }
  }
  return -1;
}

// What a replacement of the file at `target` may be read by, as `access` asks: a regular file
// keeps its permissions (without set-id bits, which a copy must not inherit by surprise);
// nullopt where the permissions of a new file apply.
std::optional<mode_t> KeptPermissions(const std::string& target, FileAccess access) {
  struct stat status {};
  if (access != FileAccess::kAsAnyFile || lstat(target.c_str(), &status) != 0 ||
      !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return status.st_mode & 0777;
}

// Writes `contents` to a new file beside `target`, readable as `access` asks, and flushes it
// to disk. Returns its name, or empty with `failedStep` set and nothing left behind.
std::string WriteTemporary(const std::string& target, std::string_view contents, FileAccess access,
                           const char*& failedStep) {
  std::string temporary = target;
  temporary.append(kTemporaryMark).append(kTemporaryLetters);
  const int descriptor =
      CreateUniqueFile(temporary, access == FileAccess::kOwnerOnly ? 0600 : 0666);
  if (descriptor < 0) {
    failedStep = "creating a temporary file";
    return {};
  }
  failedStep = nullptr;
  const std::optional<mode_t> kept = KeptPermissions(target, access);
  if (kept && fchmod(descriptor, *kept) != 0) {
    failedStep = "keeping the permissions";
  } else if (!WriteAll(descriptor, contents)) {
    failedStep = "writing";
  } else if (Flush(descriptor) != 0) {
    failedStep = "flushing";
  }
  if (close(descriptor) != 0 && failedStep == nullptr) {
    failedStep = "closing";
  }
  if (failedStep != nullptr) {
    RemoveTemporary(temporary);
    return {};
  }
  return temporary;
}

// Makes the renames done in the folder of `path` durable before the next one, so that no
// crash can keep a later rename and lose an earlier one. A file system that cannot flush a
// folder (EINVAL) keeps its renames in order by itself.
bool FlushFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) {
    return false;
  }
  const bool flushed = Flush(descriptor) == 0 || errno == EINVAL;
  const int error = errno;
  close(descriptor);
  errno = error;
  return flushed;
}

std::string DamagedPathOf(const std::string& path) {
  return path + ".bad";
}

// Gives the damaged file at `path` its second name DamagedPathOf(path), before a replacement
// is renamed over it; an older file of that name goes first. Without hard links (some file
// systems refuse them) the file is renamed instead. A line says what was done.
void KeepDamagedFile(const std::string& path) {
  const std::string aside = DamagedPathOf(path);
  if (unlink(aside.c_str()) != 0 && errno != ENOENT) {
    std::printf("cannot replace %s with %s: %s; it is not kept\n", aside.c_str(), path.c_str(),
                std::strerror(errno));
    return;
  }
  if (Link(path, aside) == 0) {
    std::printf("%s is kept as %s\n", path.c_str(), aside.c_str());
  } else if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK) {
    SetDamagedFileAside(path);
  } else if (errno != ENOENT) {
    std::printf("cannot keep %s as %s: %s; it is not kept\n", path.c_str(), aside.c_str(),
                std::strerror(errno));
  }
}

// ReplaceFileContents, or with `keepDamaged` ReplaceDamagedFile.
bool Replace(const std::string& path, std::string_view contents, FileAccess access,
             bool keepDamaged) {
  if (path.empty()) {
    return false;
  }
  const char* failedStep = nullptr;
  const std::string temporary = WriteTemporary(path, contents, access, failedStep);
  if (temporary.empty()) {
    return Fail(path, failedStep);
  }
  if (keepDamaged) {
    KeepDamagedFile(path);
  }
  if (Rename(temporary, path) != 0) {
    RemoveTemporary(temporary);
    return Fail(path, "renaming");
  }
  return true;
}

bool IsTemporaryName(std::string_view name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == 0 || mark == std::string_view::npos) {
    return false;
  }
  const std::string_view letters = name.substr(mark + kTemporaryMark.size());
  return letters.size() == kTemporaryLetters.size() &&
         std::all_of(letters.begin(), letters.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool ReplaceFileContents(const std::string& path, std::string_view contents, FileAccess access) {
  return Replace(path, contents, access, false);
}

bool ReplaceFileKeepingBackup(const std::string& path, std::string_view contents,
                              std::string_view previous) {
  if (path.empty()) {
    return false;
  }
  // The new file is written first: when the disk is full, this is where the save stops, and
  // neither file has been touched.
  const char* failedStep = nullptr;
  const std::string temporary = WriteTemporary(path, contents, FileAccess::kOwnerOnly, failedStep);
  if (temporary.empty()) {
    return Fail(path, failedStep);
  }
  const std::string backup = BackupPathOf(path);
  const std::string backupTemporary =
      WriteTemporary(backup, previous, FileAccess::kOwnerOnly, failedStep);
  if (backupTemporary.empty()) {
    RemoveTemporary(temporary);
    return Fail(path, "keeping the backup " + backup + " (" + failedStep + ")");
  }
  if (Rename(backupTemporary, backup) != 0) {
    RemoveTemporary(backupTemporary);
    RemoveTemporary(temporary);
    return Fail(path, "keeping the backup " + backup + " (renaming)");
  }
  if (!FlushFolderOf(path)) {
    RemoveTemporary(temporary);
    return Fail(path, "flushing the folder");
  }
  if (Rename(temporary, path) != 0) {
    RemoveTemporary(temporary);
    return Fail(path, "renaming");
  }
  return true;
}

std::string BackupPathOf(const std::string& path) {
  return path + ".bak";
}

bool SetDamagedFileAside(const std::string& path) {
  const std::string aside = DamagedPathOf(path);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    std::printf("cannot rename %s to %s: %s\n", path.c_str(), aside.c_str(), std::strerror(errno));
    return false;
  }
  std::printf("%s is kept as %s\n", path.c_str(), aside.c_str());
  return true;
}

bool ReplaceDamagedFile(const std::string& path, std::string_view contents) {
  return Replace(path, contents, FileAccess::kOwnerOnly, true);
}

void RemoveInterruptedSaves(const std::string& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::filesystem::directory_entry& entry = *entries;
    std::error_code statusError;
    if (!IsTemporaryName(entry.path().filename().string()) || !entry.is_regular_file(statusError) ||
        entry.is_symlink(statusError)) {
      continue;
    }
    const std::string path = entry.path().string();
    if (unlink(path.c_str()) == 0) {
      std::printf("%s was left by a save that did not finish; it is removed\n", path.c_str());
    } else {
      std::printf("cannot remove %s, left by a save that did not finish: %s\n", path.c_str(),
                  std::strerror(errno));
    }
  }
}

DurableWriteCalls ReplaceDurableWriteCalls(DurableWriteCalls calls) {
  return std::exchange(Calls(), std::move(calls));
}
