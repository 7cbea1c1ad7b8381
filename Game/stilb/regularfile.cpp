#include "stilb/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileHandle OpenRegularFile(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe that nobody writes to would wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return nullptr;
  }
  struct stat status = {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return nullptr;
  }
  FileHandle file(fdopen(fd, "r"));
  if (!file) {
    close(fd);
  }
  return file;
}
