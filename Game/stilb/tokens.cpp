#include "stilb/tokens.h"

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
  m_position = static_cast<int32_t>(blank + 1);
  return m_text.substr(start, blank - start);
}
