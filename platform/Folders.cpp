#include "platform/Folders.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string g_resourceFolder;
std::string g_documentsFolder;

std::string ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    std::printf("cannot find the executable through /proc/self/exe: %s\n", error.message().c_str());
    return ".";
  }
  return executable.parent_path().string();
}

// An environment variable that names an absolute folder, else empty: a relative one would
// depend on the current directory.
std::string AbsoluteFolderFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] != '/') {
    return {};
  }
  return value;
}

std::string DefaultDocumentsFolder() {
  if (std::string dataHome = AbsoluteFolderFromEnvironment("XDG_DATA_HOME"); !dataHome.empty()) {
    return dataHome + "/chess";
  }
  if (std::string home = AbsoluteFolderFromEnvironment("HOME"); !home.empty()) {
    return home + "/.local/share/chess";
  }
  std::printf("no documents folder: neither XDG_DATA_HOME nor HOME names a folder\n");
  return {};
}

bool IsFolder(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Creates `folder` and its missing parents; true when it is a folder afterwards.
bool MakeFolders(const std::string& folder) {
  if (IsFolder(folder)) {
    return true;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!IsFolder(folder)) {
    std::printf("cannot create the documents folder %s: %s\n", folder.c_str(),
                error ? error.message().c_str() : "not a folder");
    return false;
  }
  return true;
}

// "/a/b/" and "/a/b" name the same folder; keep one form so that appended names get one slash.
std::string WithoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  return folder;
}

}  // namespace

std::string ResourceFolder() {
  if (!g_resourceFolder.empty()) {
    return g_resourceFolder;
  }
  return ExecutableFolder() + "/resources";
}

std::string DocumentsFolder() {
  std::string folder = g_documentsFolder.empty() ? DefaultDocumentsFolder() : g_documentsFolder;
  if (folder.empty() || !MakeFolders(folder)) {
    return {};
  }
  return folder;
}

void SetResourceFolder(const std::string& folder) {
  g_resourceFolder = WithoutTrailingSlashes(folder);
}

void SetDocumentsFolder(const std::string& folder) {
  g_documentsFolder = WithoutTrailingSlashes(folder);
}
