#pragma once

#include "platform/DocumentsFolderLock.h"

// A launch that finds its documents folder owned by a running game starts no second game,
// which would overwrite the first one's saves: in a window it brings the running game's window
// to the front instead and ends as done (status 0); headless, where nothing can be shown, it
// ends with status 1, the work asked for not done. Either way it says so in one line and
// leaves the folder as it is. Returns the exit status.
int EndSecondLaunch(const DocumentsFolderLock& lock, bool headless);
