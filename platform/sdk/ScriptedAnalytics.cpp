/*
 * Records each analytics call as one line in `calls`; setLogging(false, true) gives "logging
 * errors off, debug on".
 */
#include "platform/sdk/ScriptedAnalytics.h"

void ScriptedAnalytics::startSession(const std::string& key) {
  calls.push_back("start " + key);
}

void ScriptedAnalytics::setLogging(bool errors, bool debug) {
  calls.push_back(std::string("logging errors ") + (errors ? "on" : "off") + ", debug " +
                  (debug ? "on" : "off"));
}
