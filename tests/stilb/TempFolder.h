#pragma once

#include <string>

// A folder of its own under the system's temporary folder for one test, removed with
// everything in it when the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return m_path; }

  // Writes a file of the folder byte for byte and returns its path.
  std::string Write(const std::string& name, const std::string& contents) const;

 private:
  std::string m_path;
};
