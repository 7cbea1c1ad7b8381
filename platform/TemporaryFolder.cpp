/*
 * Makes a uniquely named folder with mkdtemp on construction and removes it, with its contents, in
 * the destructor. Write and Read work on paths that File builds inside it.
 */
#include "platform/TemporaryFolder.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

TemporaryFolder::TemporaryFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/chess-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    // On failure the object is never built, so the destructor does not run.
    throw std::runtime_error("cannot create a temporary folder from " + pattern);
  }
  m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code error;
  // The error_code overload reports failure instead of throwing out of a destructor.
  std::filesystem::remove_all(m_path, error);
  if (error) {
    std::printf("cannot remove the temporary folder %s: %s\n", m_path.c_str(),
                error.message().c_str());
  }
}

std::string TemporaryFolder::Write(const std::string& name, const std::string& contents) const {
  const std::string path = File(name);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << contents;
  // Closing before the check makes a failed final flush show in the stream state.
  file.close();
  if (!file) {
    throw std::runtime_error("cannot write " + path);
  }
  return path;
}

std::string TemporaryFolder::Read(const std::string& name) const {
  std::ifstream file(File(name), std::ios::binary);
  std::ostringstream contents;
  // If the file did not open, the insertion fails and the result stays empty.
  contents << file.rdbuf();
  return contents.str();
}
