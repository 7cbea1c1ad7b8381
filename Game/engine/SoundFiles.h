#pragma once

#include <string>

// The file of a sound at the top of the resource folder: the name followed by ".wav",
// ".mp3" or ".aif", or the bare name, the first that exists; empty when none does.
std::string FindSoundFile(const std::string& name);
