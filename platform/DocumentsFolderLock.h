#pragma once

#include <sys/types.h>

#include <string>

// Which running program owns a documents folder: the one that holds the lock of the file
// running.lock in it. A program that saves to the folder takes it before anything reads or
// writes there and keeps the object until it ends; a second program on the same folder learns
// who owns it and leaves the folder alone. Main thread.
class DocumentsFolderLock {
 public:
  enum class Outcome {
    kHeld,         // this process owns the folder
    kInUse,        // another running process owns it
    kUnavailable,  // no lock could be taken (no folder, a read-only or full one): unguarded
  };

  // Locks `folder`; an empty one (no folder could be named or made) is kUnavailable. Prints a
  // line when the lock cannot be taken for a reason other than its owner.
  explicit DocumentsFolderLock(const std::string& folder);
  ~DocumentsFolderLock();
  DocumentsFolderLock(const DocumentsFolderLock&) = delete;
  DocumentsFolderLock& operator=(const DocumentsFolderLock&) = delete;

  Outcome Result() const { return m_outcome; }
  // The owner's process id when kInUse; 0 when the system cannot say (an owner on another
  // machine, or one this process cannot see).
  pid_t Owner() const { return m_owner; }
  // "a game is already running with the documents folder FOLDER (process N)", for a line
  // that says what the program does about it.
  std::string InUseText() const;

 private:
  std::string m_folder;
  int m_descriptor = -1;
  Outcome m_outcome = Outcome::kUnavailable;
  pid_t m_owner = 0;
};
