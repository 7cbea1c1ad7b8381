// Runs the game's drawing headless on a device profile for a number of frames, feeds it a
// script of touches, and writes PNG screenshots of chosen frames.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "SpinnerShellBridge.h"
#include "engine/CTimer.h"
#include "engine/CTouchManager.h"
#include "engine/Canvas.h"
#include "platform/CommandLine.h"
#include "platform/DeviceProfile.h"
#include "platform/DocumentsFolderLock.h"
#include "platform/Folders.h"
#include "platform/HeadlessGLSurface.h"
#include "platform/PngWriter.h"
#include "platform/Screenshot.h"
#include "platform/StandardStreams.h"
#include "platform/TouchQueue.h"
#include "platform/TouchScript.h"
#include "states/CGS_Param.h"
#include "states/CStateManager.h"
#include "states/Frame.h"
#include "states/GameStartup.h"
#include "stilb/drivers/EngineWorker.h"

namespace {

constexpr const char* kUsage =
    "usage: shot [--device NAME] [--resources DIR] [--documents DIR] [--frames N]\n"
    "            [--script FILE] [--params] --shot FRAME:FILE.png [--shot FRAME:FILE.png ...]\n"
    "\n"
    "Starts the game headless on a device (ipad, iphone, iphone5, ipod; ipad by default) as\n"
    "the shell starts it, at the main menu, draws N frames (1 by default) and writes the\n"
    "picture of each chosen frame (1 to N) as a PNG of the device's pixel size. Every frame\n"
    "lasts a sixtieth of a second of the game's time, however long it takes to draw, so the\n"
    "same script gives the same pictures: the game's time stands still while the engine\n"
    "searches, so a reply or hint shows after the same frames on any machine.\n"
    "--params starts on the engine parameters screen instead, which no button leads to.\n"
    "\n"
    "The script has one touch event a line, delivered just before its frame is drawn:\n"
    "    FRAME PHASE X Y [UNIT]\n"
    "PHASE is down, move, up, cancel, or tap (down and up before the same frame). UNIT is\n"
    "canvas (the default: 768 x 1024 design-canvas pixels, origin bottom-left, y up) or\n"
    "points (the device's window points, origin top-left, y down). There is one finger;\n"
    "every down or tap is a fresh press. As in the game's window, a move or an up waits for\n"
    "the next frame when its down came before the same frame, so that a button sees itself\n"
    "held, a tap clicks it, and a drag picks up what lies under its down; a down waits for\n"
    "the next frame when an up or a cancel came before the same frame, so that the release\n"
    "is seen before the next press. Frames must not decrease. Blank lines and lines\n"
    "starting with # are skipped. For example, a tap in the middle of the canvas before\n"
    "frame 3 and a drag from the top left:\n"
    "    3 tap 384 512\n"
    "    5 down 10 10 points\n"
    "    6 move 100 100 points\n"
    "    7 up 100 100 points\n";

// Frames map to the files they are written to; the map is sorted, so its last key is the latest
// frame asked for, and one frame may have several files.
struct ShotOptions {
  int frames = 1;
  bool params = false;
  std::string script;
  std::map<int, std::vector<std::string>> shots;  // frame -> files
};

// Returns 2, the exit code main gives every command-line mistake.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "shot: %s\n\n%s", message.c_str(), kUsage);
  return 2;
}

// The whole text must be a decimal from 1 to 1000000: "12" gives 12, while "", "0" and "12x" fail
// and leave value as it was.
bool ReadPositive(const std::string& text, int& value) {
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || number < 1 || number > 1000000) {
    return false;
  }
  value = static_cast<int>(number);
  return true;
}

// The tool's own options; an empty text when they read, else what is wrong.
std::string ParseShotOptions(const std::vector<std::string>& arguments, ShotOptions& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--params") {
      options.params = true;
      continue;
    }
    // Any option that is not a flag takes the next argument as its value.
    if (option != "--frames" && option != "--script" && option != "--shot") {
      return "unknown argument \"" + option + "\"";
    }
    // A value option given as the last argument is an error, not silently ignored.
    if (i + 1 == arguments.size()) {
      return option + " needs a value";
    }
    const std::string& value = arguments[++i];
    if (option == "--frames" && !ReadPositive(value, options.frames)) {
      return "--frames needs a number of frames from 1 up, not \"" + value + "\"";
    }
    if (option == "--script") {
      options.script = value;
    }
    if (option == "--shot") {
      // The first colon splits: "3:a:b.png" is frame 3, file "a:b.png"; "3:" has no file and
      // fails.
      const std::size_t colon = value.find(':');
      int frame = 0;
      if (colon == std::string::npos || colon + 1 == value.size() ||
          !ReadPositive(value.substr(0, colon), frame)) {
        return "--shot needs FRAME:FILE.png, not \"" + value + "\"";
      }
      options.shots[frame].push_back(value.substr(colon + 1));
    }
  }
  if (options.shots.empty()) {
    return "no --shot given: nothing would be written";
  }
  // Checked once all options are read, as --frames may come after the --shot it bounds.
  if (options.shots.rbegin()->first > options.frames) {
    return "--shot of frame " + std::to_string(options.shots.rbegin()->first) + ", but only " +
           std::to_string(options.frames) + " frames are drawn";
  }
  return "";
}

// The game's time: a sixtieth of a second a frame.
double g_frameClock = 0;

// Handed to ReplaceTimerClock in main; only Run moves g_frameClock, by 1/60 after each frame, so
// the time it reports counts frames, not wall time.
double FrameClock() {
  return g_frameClock;
}

// No --script means no touches; a script that fails to load prints its error and stops the tool.
bool LoadScript(const std::string& path, std::vector<ScriptedTouch>& touches) {
  std::string error;
  if (path.empty() || LoadTouchScript(path, CurrentDevice(), touches, error)) {
    return true;
  }
  std::fprintf(stderr, "shot: %s\n", error.c_str());
  return false;
}

// Draws the frames and writes the shots; false when a shot could not be written.
bool Run(GLSurface& surface, const ShotOptions& options,
         const std::vector<ScriptedTouch>& touches) {
  SpinnerShellBridge shell;
  const ScopedShellBridge scopedShell(shell);
  bool allWritten = true;
  TouchQueue queue;
  // The script's frames must not decrease, so one forward pass hands each frame its touches,
  // queued before that frame is drawn.
  auto nextTouch = touches.begin();
  for (int frame = 1; frame <= options.frames; ++frame) {
    for (; nextTouch != touches.end() && nextTouch->frame == frame; ++nextTouch) {
      queue.Push(nextTouch->event);
    }
    queue.DeliverTo([](const TouchEvent& event) { g_touchManager.HandleEvent(event); }, frame - 1);
    surface.BindFramebuffer();
    DrawFrame();
    // Drawn after the game's frame and before it is finished, so the spinner is in the picture.
    shell.DrawOverGame();
    // A frame equal to the last one leaves the picture, which holds it, as it is.
    if (FinishCanvasFrame()) {
      surface.Present();
    }
    // A search (the computer's reply, a hint) takes none of the game's time: the hint shows
    // at the next frame and the reply when the short pause before it is over, the same
    // frames on any machine.
    g_engineWorker.WaitUntilFinished();
    // Advanced after the search is waited for, so the search costs no game time; frame 60 ends
    // with the clock at 1 second.
    g_frameClock += 1.0 / 60.0;
    const auto shots = options.shots.find(frame);
    if (shots == options.shots.end()) {
      continue;
    }
    // Read once for the frame and shared by every file asked for it.
    const auto pixels = ReadFramebufferPixels(surface.PixelWidth(), surface.PixelHeight());
    for (const std::string& file : shots->second) {
      // WritePng comes first so each file is tried even after an earlier one failed.
      allWritten =
          WritePng(file, surface.PixelWidth(), surface.PixelHeight(), pixels) && allWritten;
    }
  }
  return allWritten;
}

}  // namespace

int main(int argc, char** argv) {
  OpenStandardDescriptors();
  const PlatformOptions platformOptions = ParsePlatformOptions(argc, argv);
  // --help wins before any error is reported, so it works with otherwise bad arguments.
  for (const std::string& argument : platformOptions.otherArguments) {
    if (argument == "--help" || argument == "-h") {
      std::printf("%s", kUsage);
      return 0;
    }
  }
  ShotOptions options;
  if (!platformOptions.error.empty()) {
    return UsageError(platformOptions.error);
  }
  const std::string error = ParseShotOptions(platformOptions.otherArguments, options);
  if (!error.empty()) {
    return UsageError(error);
  }
  // Applied only after every argument has been read, so a bad command line changes nothing.
  ApplyPlatformOptions(platformOptions);
  std::vector<ScriptedTouch> touches;
  // Loaded after the device is applied, as LoadScript hands CurrentDevice() to the script reader
  // and points units depend on the device.
  if (!LoadScript(options.script, touches)) {
    return 2;
  }
  // The game started here reads and saves the documents folder as the game does: not while a
  // game plays on it.
  const DocumentsFolderLock lock(DocumentsFolder());
  if (lock.Result() == DocumentsFolderLock::Outcome::kInUse) {
    std::printf("shot: %s; no pictures are taken\n", lock.InUseText().c_str());
    return 1;
  }
  const DeviceProfile& device = CurrentDevice();
  // The surface has the device's pixel size, which every shot then has.
  auto surface = HeadlessGLSurface::Create(device.PixelWidth(), device.PixelHeight());
  if (surface == nullptr) {
    return 1;
  }
  // Put in place before InitGameEntry, so the game starts on frame time.
  ReplaceTimerClock(&FrameClock);
  InitGameEntry();
  // --params switches from the main menu InitGameEntry starts on to the parameters screen.
  if (options.params) {
    g_stateManager->Switch(new CGS_Param);
  }
  const bool written = Run(*surface, options, touches);
  ShutdownGame();
  // Exit 1 when any shot failed to write, 2 for usage errors.
  return written ? 0 : 1;
}
