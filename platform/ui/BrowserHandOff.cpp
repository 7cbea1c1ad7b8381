#include "platform/ui/BrowserHandOff.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "platform/UrlText.h"

extern char** environ;

namespace {

bool IsOnPath(const std::string& program) {
  const char* const path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

// Every signal at its default action, as a program started from a desktop has them: the game
// ignores some of its console's signals (IgnoreConsoleSignals, and SIGINT for piped input),
// and what is ignored would stay so across exec.
bool SetDefaultSignals(posix_spawnattr_t& attributes) {
  sigset_t all;
  sigfillset(&all);
  return posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
         posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF) == 0;
}

// The shell puts xdg-open in the background and returns at once, so the wait below is short
// and leaves no child behind; the address travels as an argument, never as shell text. The
// browser may outlive the game: it gets the standard streams only, never the game's sockets
// and files, which are not all closed on exec.
bool LaunchXdgOpen(const std::string& url) {
  const char* const argv[] = {"/bin/sh", "-c",        "xdg-open \"$1\" >/dev/null 2>&1 &",
                              "sh",      url.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    return false;
  }
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  pid_t child = 0;
  const bool spawned = posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0 &&
                       SetDefaultSignals(attributes) &&
                       posix_spawn(&child, "/bin/sh", &actions, &attributes,
                                   const_cast<char* const*>(argv), environ) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) {
    return false;
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void DesktopHandOff(const std::string& url) {
  if (const char* const record = std::getenv("CHESS_BROWSER_RECORD")) {
    if (FILE* file = std::fopen(record, "a")) {
      std::fprintf(file, "%s\n", url.c_str());
      std::fclose(file);
      return;
    }
    std::printf("web view: cannot append to the hand-off record; the page is not opened\n");
    return;
  }
  if (IsOnPath("xdg-open") && LaunchXdgOpen(url)) {
    std::printf("web view: %s is handed to the web browser\n", UrlForLog(url).c_str());
    return;
  }
  std::printf("web view: no web browser to hand the page to; open %s\n",
              UrlWithoutQuery(url).c_str());
}

std::function<void(const std::string&)>& CurrentHandOff() {
  static std::function<void(const std::string&)> handOff = DesktopHandOff;
  return handOff;
}

}  // namespace

void HandPageToBrowser(const std::string& url) {
  CurrentHandOff()(url);
}

ScopedBrowserHandOff::ScopedBrowserHandOff(std::function<void(const std::string&)> handOff)
    : m_previous(std::exchange(CurrentHandOff(), std::move(handOff))) {}

ScopedBrowserHandOff::~ScopedBrowserHandOff() {
  CurrentHandOff() = std::move(m_previous);
}
