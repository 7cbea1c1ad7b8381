#pragma once

#include <string>

// The path of a file in a folder: the folder, a "/" unless it ends with one, and the name.
// An empty folder gives the bare name, which the system resolves against the current
// directory.
std::string JoinPath(const std::string& folder, const std::string& name);
