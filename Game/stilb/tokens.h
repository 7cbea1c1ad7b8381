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

// The leading number of text as atoi reads it (leading blanks, an optional sign, decimal
// digits up to the first other character), held at the limits of int32_t instead of
// overflowing; 0 when text does not start with a number.
int32_t LeadingInt(const std::string& text);
