/*
 * Reads a key from a custom event's information; the longer form falls back to a class-level
 * value, then to placeholder text, whenever the value so far is empty.
 */
#include "shell/AdNetworkIds.h"

std::string InfoValue(const CustomEventInfo& info, const char* key) {
  const auto found = info.find(key);
  return found != info.end() ? found->second : std::string();
}

std::string InfoValue(const CustomEventInfo& info, const char* key, const std::string& fallback,
                      const char* placeholder) {
  std::string value = InfoValue(info, key);
  if (value.empty()) {
    value = fallback;
  }
  return value.empty() ? placeholder : value;
}
