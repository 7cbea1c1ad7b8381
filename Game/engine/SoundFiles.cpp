#include "engine/SoundFiles.h"

#include <unistd.h>

#include "engine/Paths.h"
#include "platform/SafeFiles.h"

namespace {

// Whether the resource folder holds a readable regular file of this name.
bool ResourceFileExists(const std::string& fileName) {
  const std::string path = ResourcePath() + fileName;
  return IsRegularFile(path) && access(path.c_str(), R_OK) == 0;
}

}  // namespace

std::string FindSoundFile(const std::string& name) {
  for (const char* extension : {".wav", ".mp3", ".aif", ""}) {
    const std::string fileName = name + extension;
    if (ResourceFileExists(fileName)) {
      return fileName;
    }
  }
  return {};
}
