#include "shell/SecondLaunch.h"

#include <cstdio>

#include "platform/X11Windows.h"

namespace {

// Long enough for the window of a game launched just before (a double click) to show.
constexpr double kSecondsToFindTheWindow = 3.0;

}  // namespace

int EndSecondLaunch(const DocumentsFolderLock& lock, bool headless) {
  if (headless) {
    std::printf("chess: %s; this headless run ends without playing\n", lock.InUseText().c_str());
    return 1;
  }
  if (lock.Owner() > 0 && BringWindowOfProcessForward(lock.Owner(), kSecondsToFindTheWindow)) {
    std::printf("chess: %s; its window is brought to the front\n", lock.InUseText().c_str());
  } else {
    std::printf("chess: %s; its window could not be brought to the front\n",
                lock.InUseText().c_str());
  }
  return 0;
}
