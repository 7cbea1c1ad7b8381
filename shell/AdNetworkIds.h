#pragma once

#include <string>

#include "platform/sdk/AdTypes.h"

// What an ad network's event sends in place of a value the mediation service did not give.
inline constexpr const char* kAppIdPlaceholder =
    "application id missing: the mediation service must send appId";
inline constexpr const char* kSecretKeyPlaceholder =
    "secret key missing: the mediation service must send secretKey";

// The value of `key` in the request's information, else `fallback` (a class-level value),
// else `placeholder`; an empty value counts as missing.
std::string InfoValue(const CustomEventInfo& info, const char* key, const std::string& fallback,
                      const char* placeholder);

// The text of `key` in the request's information, or empty.
std::string InfoValue(const CustomEventInfo& info, const char* key);
