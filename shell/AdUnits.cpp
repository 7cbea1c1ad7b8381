/*
 * Reads the four ad unit ids from the services settings, keeping a value only when it is 32
 * lower-case hexadecimal digits and turning any other value into an empty one.
 */
#include "shell/AdUnits.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/ServiceSettings.h"

namespace {

bool IsAdUnitId(const std::string& text) {
  // Upper-case digits fail: an id written with "A" to "F" is rejected even though it is
  // hexadecimal.
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string ReadUnit(const char* key) {
  const std::string value = Services().Get(key);
  if (value.empty() || IsAdUnitId(value)) {
    return value;
  }
  // Settings are read again whenever an advertisement is asked for: complain once per key.
  static std::set<std::string> told;
  // insert reports a new key only once, so each key is reported at most once per run.
  if (told.insert(key).second) {
    std::printf("%s: %s is not 32 lower-case hexadecimal digits; it is ignored\n",
                ServicesFileName().c_str(), key);
  }
  return {};
}

}  // namespace

AdUnits AdUnits::FromSettings() {
  return {ReadUnit("ads.phoneBanner"), ReadUnit("ads.tabletBanner"),
          ReadUnit("ads.phoneInterstitial"), ReadUnit("ads.tabletInterstitial")};
}
