#pragma once

#include <cstddef>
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

// The furthest a scripted touch may lie from the origin, either way, in either unit: well
// off any screen.
inline constexpr float kMaxTouchScriptCoordinate = 100000.0f;

// Reads a touch script: one event a line, "FRAME PHASE X Y [UNIT]"; blank lines and lines
// starting with "#" are skipped. PHASE is down, move, up, cancel, or tap (down and up before
// the same frame). UNIT is "canvas" (the default: 768 x 1024 design-canvas pixels, origin
// bottom-left) or "points" (window points of `device`, origin top-left); X and Y lie within
// kMaxTouchScriptCoordinate of the origin. The finger is one: every down (or tap) is a fresh
// press. Frames must not decrease. An event line holds at most 200 characters. False, with `error` naming the line and what is wrong (quoting at most 80
// characters of it), for a script that does not read so.
bool ReadTouchScript(std::istream& script, const DeviceProfile& device,
                     std::vector<ScriptedTouch>& touches, std::string& error);

// The longest script that LoadTouchScript reads: tens of thousands of events.
inline constexpr std::size_t kMaxTouchScriptBytes = 1 << 20;

// Reads the script in the file at `path` as ReadTouchScript does; a pipe is read as any file
// is (`--script <(...)`), until its writer ends it. False, with `error` saying what is wrong
// (the file named), when it cannot be read, is longer than kMaxTouchScriptBytes (no more of
// it is read) or does not read so.
bool LoadTouchScript(const std::string& path, const DeviceProfile& device,
                     std::vector<ScriptedTouch>& touches, std::string& error);
