#pragma once

#include <string>

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it when the object goes.
// Tests work in one instead of the user's folders.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& Path() const { return m_path; }
  // The path of `name` inside the folder.
  std::string File(const std::string& name) const { return m_path + "/" + name; }
  // Writes `contents` byte for byte to the file `name` inside the folder; returns its path.
  std::string Write(const std::string& name, const std::string& contents) const;
  // The bytes of the file `name` inside the folder; empty when it cannot be read.
  std::string Read(const std::string& name) const;

 private:
  std::string m_path;
};
