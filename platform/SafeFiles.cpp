#include "platform/SafeFiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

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

bool WriteAll(int descriptor, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = write(descriptor, contents.data(), contents.size());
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

// Writes `contents` to a new file beside `target` and flushes it to disk. Returns its name,
// or empty with `failedStep` set and nothing left behind.
std::string WriteTemporary(const std::string& target, std::string_view contents,
                           const char*& failedStep) {
  std::string temporary = target + ".XXXXXX";
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) {
    failedStep = "creating a temporary file";
    return {};
  }
  failedStep = nullptr;
  if (!WriteAll(descriptor, contents)) {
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

}  // namespace

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool ReplaceFileContents(const std::string& path, std::string_view contents) {
  if (path.empty()) {
    return false;
  }
  const char* failedStep = nullptr;
  const std::string temporary = WriteTemporary(path, contents, failedStep);
  if (temporary.empty()) {
    return Fail(path, failedStep);
  }
  if (Rename(temporary, path) != 0) {
    RemoveTemporary(temporary);
    return Fail(path, "renaming");
  }
  return true;
}

bool ReplaceFileKeepingBackup(const std::string& path, std::string_view contents,
                              std::string_view previous) {
  if (path.empty()) {
    return false;
  }
  // The new file is written first: when the disk is full, this is where the save stops, and
  // neither file has been touched.
  const char* failedStep = nullptr;
  const std::string temporary = WriteTemporary(path, contents, failedStep);
  if (temporary.empty()) {
    return Fail(path, failedStep);
  }
  const std::string backup = BackupPathOf(path);
  const std::string backupTemporary = WriteTemporary(backup, previous, failedStep);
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
  const std::string aside = path + ".bad";
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    std::printf("cannot rename %s to %s: %s\n", path.c_str(), aside.c_str(), std::strerror(errno));
    return false;
  }
  std::printf("%s is kept as %s\n", path.c_str(), aside.c_str());
  return true;
}

DurableWriteCalls ReplaceDurableWriteCalls(DurableWriteCalls calls) {
  return std::exchange(Calls(), std::move(calls));
}
