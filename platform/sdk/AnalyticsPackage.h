#pragma once

#include <string>

// The desktop's stand-in for the analytics package: offline, it sends nothing and says once
// that it is off. Main thread only.

// Starts the session for the program's analytics key (empty: none configured).
void StartAnalyticsSession(const std::string& key);
// Whether the package logs its errors and its debugging.
void SetAnalyticsLogging(bool errors, bool debug);
