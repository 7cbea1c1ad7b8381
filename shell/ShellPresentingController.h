#pragma once

#include "platform/sdk/AdTypes.h"

// The shell's root view controller as the advertising code sees it: the controller whose view
// holds the banner and which presents full-screen advertisements. Its orientation is the
// shell bridge's.
AdPresentingController& ShellPresentingController();
