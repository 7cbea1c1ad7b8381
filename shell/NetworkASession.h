#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/AdTypes.h"

// Runs `started` once network A has a session for `applicationId`: at once when one exists,
// else when the one it starts is up. Calls `notStarted` with the error when the session
// cannot start, and at once, starting nothing, when the identifier is the placeholder: a
// request never stays open. Nothing is called once `owner` has expired.
void WithNetworkASession(const std::string& applicationId, std::weak_ptr<void> owner,
                         std::function<void()> started,
                         std::function<void(const AdError&)> notStarted);
