#include "platform/SafeFiles.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

DurableWriteCalls& Calls() {
  static DurableWriteCalls calls;
  return calls;
}

int Flush(int descriptor) {
  return Calls().flush ? Calls().flush(descriptor) : fsync(descriptor);
}

int Rename(const char* from, const char* to) {
  return Calls().rename ? Calls().rename(from, to) : std::rename(from, to);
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

bool Fail(const std::string& path, const char* step) {
  std::printf("cannot save %s: %s failed: %s\n", path.c_str(), step, std::strerror(errno));
  return false;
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
  std::string temporary = path + ".XXXXXX";
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) {
    return Fail(path, "creating a temporary file");
  }
  const char* failedStep = nullptr;
  if (!WriteAll(descriptor, contents)) {
    failedStep = "writing";
  } else if (Flush(descriptor) != 0) {
    failedStep = "flushing";
  }
  if (close(descriptor) != 0 && failedStep == nullptr) {
    failedStep = "closing";
  }
  if (failedStep == nullptr && Rename(temporary.c_str(), path.c_str()) != 0) {
    failedStep = "renaming";
  }
  if (failedStep != nullptr) {
    const int error = errno;
    unlink(temporary.c_str());
    errno = error;
    return Fail(path, failedStep);
  }
  return true;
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
