#include "platform/Utf8Text.h"

#include <cstddef>

namespace {

constexpr const char* kOverlong = "an overlong encoding";

// What is wrong with the sequence that starts `rest`, or null; `length` is then its length.
// The well-formed sequences, after the Unicode standard: the lead byte fixes the length and
// the range of the second byte; every later byte is a continuation byte, 80..BF.
const char* SequenceFault(std::string_view rest, std::size_t& length) {
  const auto byte = [&rest](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
  const unsigned char lead = byte(0);
  unsigned char lowest = 0x80;
  unsigned char highest = 0xBF;
  const char* aboveHighest = "a code point above U+10FFFF";
  if (lead < 0x80) {
    length = 1;
    return nullptr;
  }
  if (lead < 0xC0) {
    return "a continuation byte without a lead byte";
  }
  if (lead < 0xC2) {
    return kOverlong;
  }
  if (lead < 0xE0) {
    length = 2;
  } else if (lead < 0xF0) {
    length = 3;
    lowest = lead == 0xE0 ? 0xA0 : lowest;
    if (lead == 0xED) {
      highest = 0x9F;
      aboveHighest = "a UTF-16 surrogate";
    }
  } else if (lead < 0xF5) {
    length = 4;
    lowest = lead == 0xF0 ? 0x90 : lowest;
    highest = lead == 0xF4 ? 0x8F : highest;
  } else if (lead < 0xF8) {
    return aboveHighest;
  } else {
    return "a byte that UTF-8 never uses";
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i == rest.size()) {
      return "a sequence cut short by the end of the text";
    }
    if (byte(i) < 0x80 || byte(i) > 0xBF) {
      return "a sequence cut short";
    }
    if (i == 1 && byte(i) < lowest) {
      return kOverlong;
    }
    if (i == 1 && byte(i) > highest) {
      return aboveHighest;
    }
  }
  return nullptr;
}

std::string FaultMessage(std::size_t at, const char* fault) {
  return "malformed UTF-8 at byte offset " + std::to_string(at) + ": " + fault;
}

}  // namespace

std::string MalformedUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 0;
    if (const char* fault = SequenceFault(text.substr(at), length)) {
      return FaultMessage(at, fault);
    }
    at += length;
  }
  return {};
}

std::string MalformedUtf8SequenceAt(std::string_view text, std::size_t at) {
  std::size_t length = 0;
  const char* fault = at < text.size() ? SequenceFault(text.substr(at), length) : nullptr;
  return fault != nullptr ? FaultMessage(at, fault) : std::string();
}
