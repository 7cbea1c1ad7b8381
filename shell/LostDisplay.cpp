#include "shell/LostDisplay.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "stilb/console.h"

namespace {

pid_t g_gameProcess = 0;

// Xlib's own handler would call exit. This one never returns, so Xlib never does.
int EndAtOnce(Display*) {
  // SDL shows a dialog in a process forked from this one, which loses the display too: that
  // process ends without a word, and the game says it once.
  if (getpid() != g_gameProcess) {
    std::_Exit(1);
  }
  std::printf("display: the connection to the X server is lost; the game ends as it was saved\n");
  EndProcessForConsole(1);
}

}  // namespace

// SDL opens the X library that the game is linked with: the handler set here is the one that
// SDL's connection calls.
void EndAtOnceWhenTheDisplayGoes() {
  g_gameProcess = getpid();
  XSetIOErrorHandler(EndAtOnce);
}
