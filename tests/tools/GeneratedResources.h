#pragma once

#include <string>
#include <vector>

#include "platform/TemporaryFolder.h"

// Runs the resource generator with the given arguments and returns its exit status (-1 when
// it could not be run); what it prints on its standard output is dropped.
int RunAssetgen(const std::vector<std::string>& arguments);

// The tool's parts that draw pictures (its --only names).
inline const std::vector<std::string> kPictureParts = {
    "pieces",   "boards",   "board-screen", "main-menu", "mode-screen",
    "overlays", "move-log", "parameters",   "news",
};

// A resource folder written by a fresh run of the resource generator into a temporary folder
// of its own, removed again when the object goes.
class GeneratedResources {
 public:
  // Every part of the folder, or only the parts named.
  explicit GeneratedResources(const std::vector<std::string>& parts = {});

  // Whether the tool ran and reported success.
  bool Succeeded() const { return m_exitStatus == 0; }
  int ExitStatus() const { return m_exitStatus; }

  const std::string& Root() const { return m_root; }
  // The full path of a resource given relative to the folder ("data/Figurs/pw.png").
  std::string Path(const std::string& relative) const { return m_root + "/" + relative; }

 private:
  TemporaryFolder m_folder;
  std::string m_root;
  int m_exitStatus = -1;
};
