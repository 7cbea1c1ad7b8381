#include "platform/TouchScript.h"

#include <fstream>
#include <sstream>

#include "platform/SafeFiles.h"

namespace {

// An event line is a few dozen characters; a longer one is no event line.
constexpr std::size_t kMaxLineCharacters = 200;
// Messages quote at most this much of a line, so that a runaway line does not flood them.
constexpr std::size_t kMaxQuotedCharacters = 80;

std::string Quoted(const std::string& line) {
  if (line.size() <= kMaxQuotedCharacters) {
    return "\"" + line + "\"";
  }
  return "\"" + line.substr(0, kMaxQuotedCharacters) + "\"...";
}

bool ReadPhases(const std::string& word, std::vector<TouchEventPhase>& phases) {
  if (word == "down") {
    phases = {TouchEventPhase::kBegan};
  } else if (word == "move") {
    phases = {TouchEventPhase::kMoved};
  } else if (word == "up") {
    phases = {TouchEventPhase::kEnded};
  } else if (word == "cancel") {
    phases = {TouchEventPhase::kCancelled};
  } else if (word == "tap") {
    phases = {TouchEventPhase::kBegan, TouchEventPhase::kEnded};
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool ReadTouchScript(std::istream& script, const DeviceProfile& device,
                     std::vector<ScriptedTouch>& touches, std::string& error) {
  std::uintptr_t identity = 0;
  int lastFrame = 1;
  std::string line;
  for (int lineNumber = 1; std::getline(script, line); ++lineNumber) {
    std::istringstream fields(line);
    std::string first;
    if (!(fields >> first) || first.starts_with("#")) {
      continue;
    }
    const auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(lineNumber) + ": " + what + " in " + Quoted(line);
      return false;
    };
    if (line.size() > kMaxLineCharacters) {
      return fail("the line is too long (" + std::to_string(line.size()) + " characters, at most " +
                  std::to_string(kMaxLineCharacters) + ")");
    }
    int frame = 0;
    std::string phaseWord;
    float x = 0.0f;
    float y = 0.0f;
    std::string unit = "canvas";
    std::string extra;
    std::istringstream frameField(first);
    if (!(frameField >> frame) || !frameField.eof() || frame < 1) {
      return fail("the frame is not a number from 1 up");
    }
    if (frame < lastFrame) {
      return fail("the frame comes before the line above");
    }
    std::vector<TouchEventPhase> phases;
    if (!(fields >> phaseWord) || !ReadPhases(phaseWord, phases)) {
      return fail("the phase is not down, move, up, cancel or tap");
    }
    if (!(fields >> x >> y)) {
      return fail("x and y are not numbers");
    }
    fields >> unit;
    if (unit != "canvas" && unit != "points") {
      return fail("the unit is not canvas or points");
    }
    if (fields >> extra) {
      return fail("there is more than FRAME PHASE X Y [UNIT]");
    }
    if (unit == "canvas") {
      x = x * static_cast<float>(device.widthPoints) / 768.0f;
      y = (1024.0f - y) * static_cast<float>(device.heightPoints) / 1024.0f;
    }
    if (phases.front() == TouchEventPhase::kBegan) {
      ++identity;
    } else if (identity == 0) {
      return fail("the finger is not down");
    }
    for (const TouchEventPhase phase : phases) {
      touches.push_back({frame, TouchEvent{phase, PlatformTouch{identity, x, y}}});
    }
    lastFrame = frame;
  }
  return true;
}

bool LoadTouchScript(const std::string& path, const DeviceProfile& device,
                     std::vector<ScriptedTouch>& touches, std::string& error) {
  std::ifstream file;
  if (IsRegularFile(path)) {
    file.open(path);
  }
  if (!file.is_open()) {
    error = "cannot read the script " + path;
    return false;
  }
  if (!ReadTouchScript(file, device, touches, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}
