/*
 * Holds the single global move log, each entry a separately owned copy of its text.
 */
#include "states/CLogList.h"

CLogList g_moveLog;

void CLogList::Add(const std::string& text) {
  entries.push_back(std::make_unique<std::string>(text));
}

void CLogList::RemoveLast() {
  if (!entries.empty()) {
    entries.pop_back();
  }
}

void CLogList::Clear() {
  entries.clear();
}
