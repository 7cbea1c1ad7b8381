#pragma once

#include <vector>

#include "platform/TouchScript.h"

// The desktop's stand-in for the platform's application object: makes the drawing surface,
// launches the AppController on it, and runs the main thread's loop at 60 passes a second
// (events, touches, the run loop's tasks and timers, and so the frame loop) until the window
// closes, which terminates the application with the game saved.
struct DesktopOptions {
  bool headless = false;  // an offscreen surface, no window and no events
  long frames = 0;        // terminate after this many frames drawn; 0: when the window closes
  bool timing = false;    // print the launch time and the loop's pacing at the end
  // Touches handed to the game as if the window's, each before the frame it names.
  std::vector<ScriptedTouch> script;
};

// The process's exit status: 0 after a normal end, 1 when no surface could be made.
int RunDesktopApplication(const DesktopOptions& options);
