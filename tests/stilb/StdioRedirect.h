#pragma once

#include <functional>
#include <string>

// Runs print with standard output going to a temporary file and returns what it wrote.
std::string CaptureStdout(const std::function<void()>& print);

// While it lives, standard input (descriptor 0) reads from the write end of a pipe that the
// test fills with Write and ends with Close.
class PipedStdin {
 public:
  PipedStdin();
  ~PipedStdin();
  PipedStdin(const PipedStdin&) = delete;
  PipedStdin& operator=(const PipedStdin&) = delete;

  void Write(const std::string& bytes);
  void Close();

 private:
  int m_savedStdin = -1;
  int m_writeEnd = -1;
};

// While it lives, standard input reads from /dev/null.
class NullStdin {
 public:
  NullStdin();
  ~NullStdin();
  NullStdin(const NullStdin&) = delete;
  NullStdin& operator=(const NullStdin&) = delete;

 private:
  int m_savedStdin = -1;
};
