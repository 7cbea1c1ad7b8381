#include "platform/TouchScript.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <sstream>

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

// The bytes of the file at `path`, read as any file is, a pipe's too: all of them, or the
// first `limit` + 1 of a longer one, so that it shows and an endless one (a pipe whose writer
// never stops) is not read for ever. Nothing when it cannot be opened or read, as a folder.
std::optional<std::string> ReadAtMost(const std::string& path, std::size_t limit) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    return std::nullopt;
  }
  std::string text;
  char piece[64 * 1024];
  ssize_t got = 0;
  while (text.size() <= limit) {
    got = read(descriptor, piece, std::min(sizeof piece, limit + 1 - text.size()));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      break;
    }
    text.append(piece, static_cast<std::size_t>(got));
  }
  close(descriptor);
  if (got < 0) {
    return std::nullopt;
  }
  return text;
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
    // Far beyond any screen, a touch would reach the game as a value no pixel arithmetic
    // holds (a float past the range of int).
    if (std::fabs(x) > kMaxTouchScriptCoordinate || std::fabs(y) > kMaxTouchScriptCoordinate) {
      return fail("x or y lies further than " +
                  std::to_string(static_cast<int>(kMaxTouchScriptCoordinate)) +
                  " from the origin");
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
  const std::optional<std::string> text = ReadAtMost(path, kMaxTouchScriptBytes);
  if (!text) {
    error = "cannot read the script " + path;
    return false;
  }
  if (text->size() > kMaxTouchScriptBytes) {
    error = path + ": the script is longer than " + std::to_string(kMaxTouchScriptBytes) + " bytes";
    return false;
  }
  std::istringstream script(*text);
  if (!ReadTouchScript(script, device, touches, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}
