#pragma once

#include <cstdint>
#include <map>
#include <string>

// The engine's settings file "Stilb.ini": lines of key=value, nothing trimmed, no sections,
// no comments. The key is everything before the first "=" (it may be empty), the value
// everything after it. Lines without "=" or whose only "=" ends the line are ignored; the
// last occurrence of a key wins.
using IniMap = std::map<std::string, std::string>;

// The file's keys and values; an empty map when it is not a regular file that can be opened
// (no message).
IniMap ReadIniFile(const std::string& path);

// The engine's settings: "Stilb.ini" in the current directory, else the one in the
// resource folder; an empty map when neither is a regular file that can be opened.
IniMap ReadEngineIniFile(const std::string& resourceDir);

// The key's value read as a decimal integer (leading blanks, an optional sign, digits up to
// the first other character; 0 for text without digits), saturated at the limits of the
// type; the default when the key is absent.
int32_t GetIniInt(const IniMap& map, const std::string& key, int32_t fallback);

// The key's value read as a real number (its leading numeric part; 0 for text that is no
// number), saturated at the largest finite value; the default when the key is absent or
// its value is not a number or infinite.
double GetIniDouble(const IniMap& map, const std::string& key, double fallback);
