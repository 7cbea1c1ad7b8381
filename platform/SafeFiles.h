#pragma once

#include <functional>
#include <string>
#include <string_view>

// Whether `path` names a regular file (following links). Readers ask first, since opening a
// folder succeeds and opening a named pipe waits for a writer that may never come.
bool IsRegularFile(const std::string& path);

// Replaces the file at `path` with `contents` so that a crash or a full disk never leaves half
// a file: writes a temporary file in the same folder, flushes it to disk, then renames it over
// `path`. On failure prints a message naming the path, leaves the previous file as it was and
// returns false.
bool ReplaceFileContents(const std::string& path, std::string_view contents);

// Renames a file the program could not read to `path` + ".bad", so that the next save keeps
// the evidence (an older ".bad" file is replaced). Prints what it did; false on failure.
bool SetDamagedFileAside(const std::string& path);

// The two system calls that make ReplaceFileContents durable: the flush of the temporary
// file (fsync) and the rename over the old one. Tests replace them to watch their order and
// to make one fail; an empty member restores the real call. Returns the previous ones.
struct DurableWriteCalls {
  std::function<int(int descriptor)> flush;
  std::function<int(const char* from, const char* to)> rename;
};
DurableWriteCalls ReplaceDurableWriteCalls(DurableWriteCalls calls);
