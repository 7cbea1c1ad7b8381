// The game in a desktop window: the player against the computer, or two players at one
// screen, with the mouse as the finger.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/SoundLibrary.h"
#include "platform/CommandLine.h"
#include "platform/DeviceProfile.h"
#include "platform/DocumentsFolderLock.h"
#include "platform/Folders.h"
#include "platform/StandardStreams.h"
#include "platform/TouchScript.h"
#include "shell/DesktopApplication.h"
#include "shell/SecondLaunch.h"

namespace {

constexpr const char* kUsage =
    "usage: chess [--device NAME] [--resources DIR] [--documents DIR] [--services FILE]\n"
    "             [--headless] [--frames N] [--timing] [--script FILE]\n"
    "\n"
    "Plays chess in a window the size of the device's screen (ipad by default; iphone,\n"
    "iphone5 or ipod), scaled down to fit the display. The mouse is the finger. Closing\n"
    "the window or Ctrl+Q ends the game; it is saved after every move, in config.cfg in\n"
    "the documents folder ($XDG_DATA_HOME/chess, else ~/.local/share/chess).\n"
    "\n"
    "  --resources DIR  the game's pictures, sounds and fonts (resources/ beside chess)\n"
    "  --documents DIR  where the game and the settings are kept\n"
    "  --services FILE  the online services' settings (services.ini in the documents folder)\n"
    "\n"
    "For measuring and testing:\n"
    "  --headless   draw offscreen, without a window or a display\n"
    "  --frames N   end, as if the window closed, after N frames are drawn\n"
    "  --timing     print when the first frame was presented and, at the end, the frame\n"
    "               intervals and the processor time used\n"
    "  --script FILE\n"
    "               plays the touch events of FILE, one a line, each handed to the game just\n"
    "               before its frame is drawn (FRAME PHASE X Y [UNIT], as the shot tool reads)\n";

int UsageError(const std::string& message) {
  std::printf("chess: %s\n\n%s", message.c_str(), kUsage);
  return 2;
}

bool ReadFrames(const std::string& text, long& frames) {
  char* end = nullptr;
  frames = std::strtol(text.c_str(), &end, 10);
  return end != text.c_str() && *end == '\0' && frames >= 1 && frames <= 100000000L;
}

}  // namespace

int main(int argc, char** argv) {
  OpenStandardDescriptors();
  IgnoreConsoleSignals();
  // The console lines are the game's log: each is written whole as it happens, also into a
  // file or a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const PlatformOptions platformOptions = ParsePlatformOptions(argc, argv);
  DesktopOptions options;
  std::string script;
  const auto& arguments = platformOptions.otherArguments;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      std::printf("%s", kUsage);
      return 0;
    }
    if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--timing") {
      options.timing = true;
    } else if (argument == "--frames") {
      if (i + 1 == arguments.size() || !ReadFrames(arguments[i + 1], options.frames)) {
        return UsageError("--frames needs a number of frames from 1 up");
      }
      ++i;
    } else if (argument == "--script") {
      if (i + 1 == arguments.size()) {
        return UsageError("--script needs a file");
      }
      script = arguments[++i];
    } else {
      return UsageError("unknown argument \"" + argument + "\"");
    }
  }
  if (!platformOptions.error.empty()) {
    return UsageError(platformOptions.error);
  }
  ApplyPlatformOptions(platformOptions);
  std::string error;
  if (!script.empty() && !LoadTouchScript(script, CurrentDevice(), options.script, error)) {
    return UsageError(error);
  }
  // One game per documents folder, settled before anything reads or writes there; the lock
  // is held until the process ends.
  const DocumentsFolderLock lock(DocumentsFolder());
  if (lock.Result() == DocumentsFolderLock::Outcome::kInUse) {
    return EndSecondLaunch(lock, options.headless);
  }
  // The sound device is the program's, open from before the launch until after the end.
  InitSoundLib();
  const int status = RunDesktopApplication(options);
  ShutdownSoundLib();
  return status;
}
