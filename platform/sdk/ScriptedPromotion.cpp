/*
 * Records each promotion open request as one line in `calls` and sends nothing.
 */
#include "platform/sdk/ScriptedPromotion.h"

void ScriptedPromotion::sendOpenRequest(const std::string& token, const std::string& secret) {
  calls.push_back("open " + token + " " + secret);
}
