#pragma once

#include <istream>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/TouchEvent.h"

// One touch event of a script, queued just before its frame is drawn (TouchQueue.h holds a
// release back a frame when its press came with it, and a press when a release did).
struct ScriptedTouch {
  int frame = 0;
  TouchEvent event;
};

// Reads a touch script: one event a line, "FRAME PHASE X Y [UNIT]"; blank lines and lines
// starting with "#" are skipped. PHASE is down, move, up, cancel, or tap (down and up before
// the same frame). UNIT is "canvas" (the default: 768 x 1024 design-canvas pixels, origin
// bottom-left) or "points" (window points of `device`, origin top-left). The finger is one:
// every down (or tap) is a fresh press. Frames must not decrease. An event line holds at most
// 200 characters. False, with `error` naming the line and what is wrong (quoting at most 80
// characters of it), for a script that does not read so.
bool ReadTouchScript(std::istream& script, const DeviceProfile& device,
                     std::vector<ScriptedTouch>& touches, std::string& error);

// Reads the script in the file at `path` as ReadTouchScript does. False, with `error` saying
// what is wrong (the file named), when it is no readable regular file or does not read so.
bool LoadTouchScript(const std::string& path, const DeviceProfile& device,
                     std::vector<ScriptedTouch>& touches, std::string& error);
