/*
 * Makes a uniquely named folder under the system temporary folder, where mkdtemp fills in the X
 * characters in place. The destructor removes it recursively. If creation fails, the path stays
 * empty, so the destructor skips removal.
 */
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "stilb-test-XXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  if (made == nullptr) {
    ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
    return;
  }
  m_path = made;
}

TempFolder::~TempFolder() {
  if (!m_path.empty()) {
    std::error_code ignored;
    // The error_code overload is used so a folder that cannot be removed never throws from the
    // destructor.
    std::filesystem::remove_all(m_path, ignored);
  }
}

std::string TempFolder::Write(const std::string& name, const std::string& contents) const {
  const std::string path = m_path + "/" + name;
  std::ofstream file(path, std::ios::binary);
  file << contents;
  EXPECT_TRUE(file.good()) << "cannot write " << path;
  return path;
}
