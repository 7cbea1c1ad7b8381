#pragma once

#include <string>

// Whether the resource folder holds a readable regular file of this name.
bool ResourceFileExists(const std::string& fileName);

// The file of a sound at the top of the resource folder: the name followed by ".wav",
// ".mp3" or ".aif", or the bare name, the first that exists; empty when none does.
std::string FindSoundFile(const std::string& name);
