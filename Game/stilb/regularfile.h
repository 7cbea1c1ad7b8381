#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens path for reading when it is a regular file; null otherwise. A folder opens and reads
// as empty, and a pipe or device could block the engine start, so neither may pass for a
// file that was found.
FileHandle OpenRegularFile(const std::string& path);
