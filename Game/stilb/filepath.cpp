/*
 * Joins folder and name, adding a slash only where the folder lacks one.
 */
#include "stilb/filepath.h"

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) {
    return name;
  }
  if (folder.back() == '/') {
    return folder + name;
  }
  return folder + "/" + name;
}
