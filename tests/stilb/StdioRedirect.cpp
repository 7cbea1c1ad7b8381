/*
 * Redirects the process's standard descriptors for tests. CaptureStdout points descriptor 1 at an
 * unlinked temporary file while a callback runs, then reads back what it wrote. PipedStdin and
 * NullStdin replace descriptor 0 with a pipe or /dev/null while they live, and their destructors
 * restore the saved one.
 */
#include "StdioRedirect.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

std::string CaptureStdout(const std::function<void()>& print) {
  char path[] = "/tmp/stilb-stdout-XXXXXX";
  const int file = mkstemp(path);
  if (file < 0) {
    ADD_FAILURE() << "cannot create a temporary file";
    return std::string();
  }
  // Once unlinked, the file vanishes when its last descriptor closes.
  unlink(path);
  // Flushing before and after the swap sends stdio's buffered text to the descriptor it was
  // written for.
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  dup2(file, STDOUT_FILENO);
  print();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);

  std::string captured;
  // The writes through descriptor 1 share this offset and left it at the end.
  lseek(file, 0, SEEK_SET);
  char chunk[4096];
  ssize_t n;
  while ((n = read(file, chunk, sizeof chunk)) > 0) {
    captured.append(chunk, static_cast<size_t>(n));
  }
  close(file);
  return captured;
}

PipedStdin::PipedStdin() {
  int ends[2];
  if (pipe(ends) != 0) {
    ADD_FAILURE() << "cannot create a pipe";
    return;
  }
  m_savedStdin = dup(STDIN_FILENO);
  dup2(ends[0], STDIN_FILENO);
  close(ends[0]);
  m_writeEnd = ends[1];
}

PipedStdin::~PipedStdin() {
  Close();
  if (m_savedStdin >= 0) {
    dup2(m_savedStdin, STDIN_FILENO);
    close(m_savedStdin);
  }
}

void PipedStdin::Write(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(m_writeEnd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ADD_FAILURE() << "cannot write to the pipe";
      return;
    }
    done += static_cast<size_t>(n);
  }
}

void PipedStdin::Close() {
  if (m_writeEnd >= 0) {
    close(m_writeEnd);
    m_writeEnd = -1;
  }
}

NullStdin::NullStdin() {
  const int devNull = open("/dev/null", O_RDONLY);
  if (devNull < 0) {
    ADD_FAILURE() << "cannot open /dev/null";
    return;
  }
  m_savedStdin = dup(STDIN_FILENO);
  dup2(devNull, STDIN_FILENO);
  close(devNull);
}

NullStdin::~NullStdin() {
  if (m_savedStdin >= 0) {
    dup2(m_savedStdin, STDIN_FILENO);
    close(m_savedStdin);
  }
}
