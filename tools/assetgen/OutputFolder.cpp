/*
 * Writes each file under the root by handing the caller's writer a ".part" path beside the target,
 * then renaming it into place. WriteText and CopyFrom are writers built on Write.
 */
#include "OutputFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace assetgen {

OutputFolder::OutputFolder(std::string root) : m_root(std::move(root)) {}

void OutputFolder::Write(const std::string& relative,
                         const std::function<void(const std::string& path)>& write) const {
  const std::filesystem::path target = std::filesystem::path(m_root) / relative;
  std::error_code error;
  // Missing parent folders are created first; if that fails, nothing is written.
  std::filesystem::create_directories(target.parent_path(), error);
  if (error) {
    throw std::runtime_error("cannot create the folder " + target.parent_path().string() + ": " +
                             error.message());
  }
  const std::string temporary = target.string() + ".part";
  // The rename runs only after the writer returns, so the target name appears only once the writer
  // has finished.
  write(temporary);
  std::filesystem::rename(temporary, target, error);
  if (error) {
    // On a failed rename the temporary file is removed before the error is thrown.
    std::remove(temporary.c_str());
    throw std::runtime_error("cannot write " + target.string() + ": " + error.message());
  }
}

void OutputFolder::WriteText(const std::string& relative, const std::string& text) const {
  Write(relative, [&](const std::string& path) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    // Closing flushes the buffered text first, so errors during that flush show up in the stream
    // check.
    if (!file) {
      throw std::runtime_error("cannot write " + path);
    }
  });
}

void OutputFolder::CopyFrom(const std::string& source, const std::string& relative) const {
  Write(relative, [&](const std::string& path) {
    std::error_code error;
    // overwrite_existing lets a leftover .part file be replaced.
    std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
      throw std::runtime_error("cannot copy " + source + ": " + error.message());
    }
  });
}

}  // namespace assetgen
