#include "shell/DesktopApplication.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/HeadlessGLSurface.h"
#include "platform/RunLoop.h"
#include "platform/SdlAlertDialogs.h"
#include "platform/SdlGLWindow.h"
#include "platform/SdlTouchInput.h"
#include "platform/TouchQueue.h"
#include "platform/X11Windows.h"
#include "shell/AppController.h"
#include "shell/DesktopLifecycle.h"
#include "shell/FramePacing.h"
#include "shell/GameDrawnAlerts.h"
#include "shell/LostDisplay.h"
#include "shell/MediaPlayers.h"

namespace {

constexpr long kNanosecondsPerPass = 1000000000L / 60;

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void SleepUntil(long long deadline) {
  timespec until{};
  until.tv_sec = static_cast<time_t>(deadline / 1000000000LL);
  until.tv_nsec = static_cast<long>(deadline % 1000000000LL);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
  }
}

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// SDL's video on a display the person sees. SDL falls back to drivers that show nothing
// (offscreen, dummy); those count as no display.
bool StartVideo() {
  const char* reason = nullptr;
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("SDL_VIDEODRIVER") == nullptr) {
    reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
  } else if (std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0 ||
             std::strcmp(SDL_GetCurrentVideoDriver(), "dummy") == 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    reason = "SDL found only a video driver that shows nothing";
  }
  if (reason != nullptr) {
    std::printf(
        "chess: needs a display for its window (%s); without one, take pictures with "
        "the shot tool\n",
        reason);
    return false;
  }
  EndAtOnceWhenTheDisplayGoes();
  return true;
}

// SDL unloads the libraries it opened (D-Bus, the GL driver) when it ends. What they keep
// for the process would then belong to no module, and the leak checker of the sanitizer
// build could not tell it from ours; so every loaded library stays until the process ends.
int KeepLoaded(dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
  return 0;
}

void EndVideo() {
  dl_iterate_phdr(KeepLoaded, nullptr);
  SDL_Quit();
}

void PushAll(const std::vector<TouchEvent>& events, TouchQueue& touches) {
  for (const TouchEvent& event : events) {
    touches.Push(event);
  }
}

// The window's events of one pass: lifecycle, resizes, touches (queued). False once it
// closes.
bool PumpEvents(SdlGLWindow& window, SdlTouchInput& input, TouchQueue& touches,
                DesktopLifecycle& lifecycle, RootViewController& controller) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (AsksToQuit(event)) {
      return false;
    }
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        input.SetWindowSize(window.WindowWidth(), window.WindowHeight());
        controller.view().layoutSubviews();
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        controller.view().setNeedsDisplay();
        // Paused, no frame would come to draw what another window uncovered (a desktop
        // without a compositor keeps no copy of it); the game itself stays still.
        if (!controller.isAnimating()) {
          controller.repaintLastFrame();
        }
      }
      // A hidden window sees no release: what is held is let go of, and a dragged piece
      // goes back; SDL is told too, or it would swallow the next press.
      if (event.window.event == SDL_WINDOWEVENT_HIDDEN ||
          event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        PushAll(input.CancelAll(), touches);
        ReleaseButtonsHeldOn(window.Handle());
      }
      lifecycle.OnWindowEvent(event.window);
      continue;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID &&
        lifecycle.WaitsForFocus()) {
      // A window manager gives the clicked window the focus; without one, nobody would.
      SDL_SetWindowInputFocus(window.Handle());
      lifecycle.OnPressInWindow();
    }
    PushAll(input.Translate(event), touches);
  }
  return true;
}

// Dialogs wait for a moment when nothing is half done: not while the person holds the mouse
// button or the game has not yet been handed its release (a piece in the hand), and not
// while another program has the focus (a dialog would take it from that program).
bool ReadyForDialogs(const SdlAlertDialogs& dialogs, const DesktopLifecycle& lifecycle,
                     const TouchQueue& touches) {
  return dialogs.HasPending() && lifecycle.Active() && touches.Empty() &&
         (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) == 0;
}

}  // namespace

int RunDesktopApplication(const DesktopOptions& options) {
  const long long start = MonotonicNanoseconds();
  const double startProcessor = ProcessorSeconds();
  const DeviceProfile& device = CurrentDevice();
  std::unique_ptr<GLSurface> surface;
  SdlGLWindow* window = nullptr;
  if (options.headless) {
    surface = HeadlessGLSurface::Create(device.PixelWidth(), device.PixelHeight());
  } else {
    if (!StartVideo()) {
      return 1;
    }
    // Asked once, before the launch reads it. A headless run keeps the profile's answer, so
    // that its pictures and measurements never depend on the desktop it runs on.
    AskWhetherTheirMusicPlays();
    auto sdlWindow = SdlGLWindow::Create("Chess", device.widthPoints, device.heightPoints);
    window = sdlWindow.get();
    surface = std::move(sdlWindow);
  }
  if (surface == nullptr) {
    if (!options.headless) {
      EndVideo();
    }
    return 1;
  }
  // Headless, alerts stay console lines. In a window, an alert that no dialog can show (SDL
  // finds no way to, or its dialog's process fails) is drawn by the game over its screens.
  std::unique_ptr<SdlAlertDialogs> dialogs;
  GameDrawnAlerts drawnAlerts;
  if (window != nullptr) {
    dialogs = std::make_unique<SdlAlertDialogs>(window->Handle());
    dialogs->SetFallback(&drawnAlerts);
  }

  FramePacing pacing(kNanosecondsPerPass);
  // The frames while the engine thinks for the board, the spinner shown (a reply or a hint,
  // nothing covering the board), each timed when it is done.
  FramePacing thinkingPacing(kNanosecondsPerPass);
  long presented = 0;
  {
    AppController app;
    app.didFinishLaunching(std::move(surface));
    RootViewController& controller = *app.viewController();
    DesktopLifecycle lifecycle(app);
    lifecycle.Launched();
    if (options.timing) {
      // Becoming active drew the first frame.
      std::printf("timing: first frame presented %.1f ms after the start\n",
                  static_cast<double>(MonotonicNanoseconds() - start) / 1e6);
      std::fflush(stdout);
    }
    std::unique_ptr<SdlTouchInput> input;
    TouchQueue touches;
    if (window != nullptr) {
      input = std::make_unique<SdlTouchInput>(device.widthPoints, device.heightPoints,
                                              window->WindowWidth(), window->WindowHeight());
    }
    long long deadline = MonotonicNanoseconds();
    auto nextScripted = options.script.begin();
    bool running = true;
    while (running) {
      if (window != nullptr && !PumpEvents(*window, *input, touches, lifecycle, controller)) {
        break;
      }
      for (; nextScripted != options.script.end() &&
             nextScripted->frame <= controller.framesDrawn() + 1;
           ++nextScripted) {
        touches.Push(nextScripted->event);
      }
      touches.DeliverTo([&](const TouchEvent& touch) { controller.view().touchEvent(touch); },
                        controller.framesDrawn());
      const long framesBefore = controller.framesDrawn();
      const bool thinkingBefore = controller.spinnerAnimating();
      const long long passStart = MonotonicNanoseconds();
      MainRunLoop().RunPending(static_cast<double>(passStart - start) / 1e9);
      if (controller.framesDrawn() != framesBefore) {
        pacing.FrameDrawn(passStart);
        if (thinkingBefore || controller.spinnerAnimating()) {
          thinkingPacing.FrameDrawn(MonotonicNanoseconds());
        }
        if (!controller.spinnerAnimating()) {
          thinkingPacing.Break();
        }
      }
      running = options.frames == 0 || controller.framesDrawn() < options.frames;
      if (running && dialogs != nullptr && ReadyForDialogs(*dialogs, lifecycle, touches)) {
        dialogs->ShowPending();
        // The time the dialogs were up is no frame interval. The pass after them starts at
        // once, as after any late pass, and the board's clock counts the long frame only up
        // to its cap.
        pacing.Break();
        thinkingPacing.Break();
      }
      // A late pass starts the next one at once, without a burst to catch up.
      deadline += kNanosecondsPerPass;
      const long long now = MonotonicNanoseconds();
      if (deadline < now) {
        deadline = now;
      }
      SleepUntil(deadline);
    }
    presented = controller.framesPresented();
    app.applicationWillTerminate();
  }
  if (options.timing) {
    const double seconds = static_cast<double>(MonotonicNanoseconds() - start) / 1e9;
    if (thinkingPacing.Intervals() > 0) {
      std::printf("timing: while the computer thought: %s\n", thinkingPacing.Summary().c_str());
    }
    std::printf("timing: %s; processor %.1f%% of one core over %.2f s; %ld frames presented\n",
                pacing.Summary().c_str(), 100.0 * (ProcessorSeconds() - startProcessor) / seconds,
                seconds, presented);
  }
  if (window != nullptr) {
    EndVideo();
  }
  return 0;
}
