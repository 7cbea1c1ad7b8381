/*
 * Builds paths inside the platform's resource and documents folders and passes web addresses to
 * the shell; DocumentsPath gives an empty string whenever the folder is unknown.
 */
#include "engine/Paths.h"

#include <cstdio>

#include "platform/Folders.h"
#include "platform/ShellBridge.h"

std::string ResourcePath() {
  return ResourceFolder() + "/";
}

std::string DocumentsPath(const std::string& name) {
  const std::string folder = DocumentsFolder();
  if (folder.empty()) {
    return {};
  }
  return folder + "/" + name;
}

void OpenURL(const std::string& url) {
  if (url.empty()) {
    std::printf("OpenURL: no address is set for this page; nothing opens\n");
    return;
  }
  Shell().goWeb(url);
}
