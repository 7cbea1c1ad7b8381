#include "platform/DocumentsFolderLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

// The lock is a classic POSIX record lock (fcntl F_SETLK), for what it does at the ends of a
// process: it belongs to the process, so the kernel lets go of it when the process ends however
// it ends (SIGKILL, a crash), and a child made by fork does not hold it. The game has such
// children: SDL shows a dialog in a process forked without exec, and the browser hand-off
// starts processes of its own. A flock or open-file-description lock would go with the
// descriptor into such a child and outlive a game killed meanwhile, keeping every later launch
// out. The price of record locks: closing any descriptor of the file in this process lets go
// of the lock, so nothing but this class may ever open running.lock (no other code reads it,
// and the clean-up of interrupted saves removes only their own temporary names). The file is
// never removed: a removal between one program's open and its lock would let two programs lock
// two different files of one name.

namespace {

constexpr const char* kLockFileName = "running.lock";

flock WholeFile(short type) {
  flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  return lock;
}

}  // namespace

DocumentsFolderLock::DocumentsFolderLock(const std::string& folder) : m_folder(folder) {
  if (folder.empty()) {
    return;
  }
  const std::string path = folder + "/" + kLockFileName;
  // O_NONBLOCK: a named pipe under the name must not make the launch wait for a writer.
  m_descriptor =
      open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, S_IRUSR | S_IWUSR);
  struct stat status {};
  const char* step = "cannot be opened";
  if (m_descriptor >= 0 && (fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
    errno = EINVAL;
    step = "is not a regular file";
  } else if (m_descriptor >= 0) {
    step = "cannot be locked";
    // The owner may end between the refusal and the question who it is: then ask again.
    for (int attempt = 0; attempt < 3; ++attempt) {
      flock lock = WholeFile(F_WRLCK);
      if (fcntl(m_descriptor, F_SETLK, &lock) == 0) {
        m_outcome = Outcome::kHeld;
        return;
      }
      if (errno != EACCES && errno != EAGAIN) {
        break;
      }
      flock owner = WholeFile(F_WRLCK);
      if (fcntl(m_descriptor, F_GETLK, &owner) == 0 && owner.l_type != F_UNLCK) {
        m_outcome = Outcome::kInUse;
        m_owner = owner.l_pid;
        close(m_descriptor);
        m_descriptor = -1;
        return;
      }
    }
  }
  std::printf("%s: %s (%s); a second game on this folder would not be noticed\n", path.c_str(),
              step, std::strerror(errno));
  if (m_descriptor >= 0) {
    close(m_descriptor);
    m_descriptor = -1;
  }
}

DocumentsFolderLock::~DocumentsFolderLock() {
  if (m_descriptor >= 0) {
    close(m_descriptor);
  }
}

std::string DocumentsFolderLock::InUseText() const {
  std::string text = "a game is already running with the documents folder " + m_folder;
  if (m_owner > 0) {
    text += " (process " + std::to_string(m_owner) + ")";
  }
  return text;
}
