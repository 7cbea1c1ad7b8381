#pragma once

// Splits text at single spaces: two spaces in a row give an empty token, and once the text
// is exhausted every further token is empty.

#include <cstdint>
#include <string>
#include <utility>

struct TokenReader {
  explicit TokenReader(std::string text) : m_text(std::move(text)) {}

  std::string Next();

  std::string m_text;
  int32_t m_position = 0;  // -1 once exhausted
};
