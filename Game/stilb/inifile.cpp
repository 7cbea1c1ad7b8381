#include "stilb/inifile.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stilb/filepath.h"
#include "stilb/regularfile.h"
#include "stilb/tokens.h"

namespace {

constexpr char kIniFileName[] = "Stilb.ini";

// Lines are read in pieces of at most 255 characters; a longer line arrives in several
// pieces, and each piece is read as a line of its own.
constexpr int kLineBufferSize = 256;

void RemoveLastCharacterIf(std::string& line, char c) {
  if (!line.empty() && line.back() == c) {
    line.pop_back();
  }
}

void AddIniLine(std::string line, IniMap& map) {
  // A file written on another system ends its lines in CR LF; both go.
  RemoveLastCharacterIf(line, '\n');
  RemoveLastCharacterIf(line, '\r');
  const size_t equals = line.find('=');
  if (equals == std::string::npos || equals + 1 == line.size()) {
    return;
  }
  map[line.substr(0, equals)] = line.substr(equals + 1);
}

bool ReadIniInto(const std::string& path, IniMap& map) {
  const FileHandle file = OpenRegularFile(path);
  if (!file) {
    return false;
  }
  char buffer[kLineBufferSize];
  while (std::fgets(buffer, sizeof buffer, file.get()) != nullptr) {
    AddIniLine(std::string(buffer, std::strlen(buffer)), map);
  }
  return true;
}

}  // namespace

IniMap ReadIniFile(const std::string& path) {
  IniMap map;
  ReadIniInto(path, map);
  return map;
}

IniMap ReadEngineIniFile(const std::string& resourceDir) {
  IniMap map;
  if (!ReadIniInto(kIniFileName, map) && !resourceDir.empty()) {
    ReadIniInto(JoinPath(resourceDir, kIniFileName), map);
  }
  return map;
}

int32_t GetIniInt(const IniMap& map, const std::string& key, int32_t fallback) {
  const auto found = map.find(key);
  if (found == map.end()) {
    return fallback;
  }
  return LeadingInt(found->second);
}

double GetIniDouble(const IniMap& map, const std::string& key, double fallback) {
  const auto found = map.find(key);
  if (found == map.end()) {
    return fallback;
  }
  errno = 0;
  const double value = std::strtod(found->second.c_str(), nullptr);
  if (std::isnan(value)) {
    return fallback;
  }
  if (std::isinf(value)) {
    // A number too large for a double comes back infinite with ERANGE; written infinity
    // comes back infinite without it.
    if (errno != ERANGE) {
      return fallback;
    }
    return value > 0 ? DBL_MAX : -DBL_MAX;
  }
  return value;
}
