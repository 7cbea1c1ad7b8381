/*
 * Splits text into space-separated tokens with a cursor that moves past each blank and becomes -1
 * at the end, and reads a leading number clamped to int32_t.
 */
#include "stilb/tokens.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

std::string TokenReader::Next() {
  if (m_position < 0) {
    return std::string();
  }
  const size_t start = static_cast<size_t>(m_position);
  const size_t blank = m_text.find(' ', start);
  if (blank == std::string::npos) {
    m_position = -1;
    return m_text.substr(start);
  }
  // For example, "ab cd" at 0 finds the blank at 2, returns "ab" and moves to 3.
  m_position = static_cast<int32_t>(blank + 1);
  return m_text.substr(start, blank - start);
}

int32_t LeadingInt(const std::string& text) {
  // strtoll saturates at the limits of long long; narrow with the same rule.
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
