#pragma once

#include <sys/stat.h>

// What tests of the modes files are written with need.

// Sets the process's file mode mask for the lifetime of the object, then restores it, so that
// a test knows the mode a new file gets.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : m_previous(umask(mask)) {}
  ~ScopedUmask() { umask(m_previous); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t m_previous;
};

// The permission bits of the file at `path`; -1 when there is none.
inline int PermissionsOf(const char* path) {
  struct stat status {};
  return stat(path, &status) == 0 ? static_cast<int>(status.st_mode & 07777) : -1;
}
