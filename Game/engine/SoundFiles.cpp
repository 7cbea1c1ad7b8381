#include "engine/SoundFiles.h"

#include <cstdio>

#include "engine/Paths.h"

bool ResourceFileExists(const std::string& fileName) {
  std::FILE* file = std::fopen((ResourcePath() + fileName).c_str(), "rb");
  if (!file) {
    return false;
  }
  std::fclose(file);
  return true;
}

std::string FindSoundFile(const std::string& name) {
  for (const char* extension : {".wav", ".mp3", ".aif", ""}) {
    const std::string fileName = name + extension;
    if (ResourceFileExists(fileName)) {
      return fileName;
    }
  }
  return {};
}
