/*
 * Holds back an end or cancellation whose press was admitted since the last NewFrame, and records
 * each admitted press; moves always pass.
 */
#include "platform/TouchFrameGate.h"

#include <algorithm>

bool TouchFrameGate::Admit(const TouchEvent& event) {
  const bool ends =
      event.phase == TouchEventPhase::kEnded || event.phase == TouchEventPhase::kCancelled;
  if (ends && std::find(m_begunThisFrame.begin(), m_begunThisFrame.end(), event.touch.identity) !=
                  m_begunThisFrame.end()) {
    return false;
  }
  if (event.phase == TouchEventPhase::kBegan) {
    m_begunThisFrame.push_back(event.touch.identity);
  }
  return true;
}
