#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Whether `path` names a regular file (following links). Readers ask first, since opening a
// folder succeeds and opening a named pipe waits for a writer that may never come.
bool IsRegularFile(const std::string& path);

// Who may read a file that the replacements below write; ReplaceFileKeepingBackup and
// ReplaceDamagedFile write the player's own files, for the owner only.
enum class FileAccess {
  // Its owner only (0600), whatever the file it replaces allowed: the player's saves, tokens
  // and settings.
  kOwnerOnly,
  // As any new file of the user (0666 less the umask), and a regular file written over keeps
  // its permissions: what is made for anyone to look at, such as a screenshot.
  kAsAnyFile,
};

// Replaces the file at `path` with `contents` so that a crash or a full disk never leaves half
// a file: writes a temporary file in the same folder, flushes it to disk, then renames it over
// `path`. On failure prints a message naming the path, leaves the previous file as it was,
// removes the temporary file and returns false with errno saying why.
bool ReplaceFileContents(const std::string& path, std::string_view contents,
                         FileAccess access = FileAccess::kOwnerOnly);

// As ReplaceFileContents, and keeps `previous` (the whole file being replaced, as its caller
// read it) as BackupPathOf(path). Both temporary files are written and flushed first; then
// the backup takes its name, the folder is flushed, and the new file takes its name. So at
// every instant a whole file stands under `path`, and the backup on disk is never newer than
// the file. On failure nothing is left behind, and when the failure comes before the renames
// (a full disk, a folder that cannot be written) both files stay byte for byte.
bool ReplaceFileKeepingBackup(const std::string& path, std::string_view contents,
                              std::string_view previous);

// Where ReplaceFileKeepingBackup keeps the previous file: `path` + ".bak".
std::string BackupPathOf(const std::string& path);

// Renames a file the program could not read to `path` + ".bad", so that the next save keeps
// the evidence (an older ".bad" file is replaced). Prints what it did; false on failure.
bool SetDamagedFileAside(const std::string& path);

// As ReplaceFileContents, over a file the program could not read, which is kept as `path` +
// ".bad" (an older one replaced) and never as the backup. The replacement is written and
// flushed first; then the damaged file gets its second name while it keeps its own, and only
// then the replacement takes the name. So a kill at any step leaves a file under `path`: the
// damaged one, which the next start repairs again, or the replacement. Where the file system
// has no second names for a file, the damaged file is renamed, and a kill before the
// replacement takes its place leaves none. When the damaged file cannot be kept, a line says
// so and it is replaced all the same.
bool ReplaceDamagedFile(const std::string& path, std::string_view contents);

// Removes from `folder` what saves cut short by a crash left there: the temporary files of
// ReplaceFileContents and ReplaceFileKeepingBackup, recognised by their exact naming (the
// file's name, ".saving-", six letters or digits), regular files only. A line for each.
void RemoveInterruptedSaves(const std::string& folder);

// The system calls of the replacements, each a step that a kill may interrupt: the flush of a
// temporary file or of the folder (fsync), the rename over the old file, the writing of a
// temporary file, and the second name (a hard link) that keeps a damaged file. Tests replace
// them to watch their order, to make one fail or to end the process there; an empty member
// restores the real call. Returns the previous ones.
struct DurableWriteCalls {
  std::function<int(int descriptor)> flush{};
  std::function<int(const char* from, const char* to)> rename{};
  std::function<ssize_t(int descriptor, const void* bytes, size_t count)> write{};
  std::function<int(const char* existing, const char* newName)> link{};
};
DurableWriteCalls ReplaceDurableWriteCalls(DurableWriteCalls calls);
