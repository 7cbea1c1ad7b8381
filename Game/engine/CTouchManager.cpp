/*
 * Turns platform touch events into records the game reads each frame. Records come from a fixed
 * pool plus one spare record; m_active lists them in arrival order, and GetTouch counts back from
 * the newest. Events convert positions to framebuffer pixels with the origin at the bottom left
 * and to canvas units, and set each record's phase. EndFrame runs once per frame: it removes the
 * records it marked at the previous call and marks those that have now ended, so an ended record
 * stays listed until the second EndFrame after its end.
 */
#include "engine/CTouchManager.h"

#include <algorithm>
#include <utility>

#include "engine/Canvas.h"
#include "platform/DeviceFacts.h"
#include "platform/ShellBridge.h"

CTouchManager g_touchManager;

void TouchRecord::Clear() {
  x = y = canvasX = canvasY = 0.0f;
  phase = kTouchPhaseNone;
  identity = 0;
  inUse = false;
  removeAtFrameEnd = false;
}

CTouchManager::CTouchManager() {
  for (int i = 0; i < kPoolSize; ++i) {
    // A slot's poolIndex serves as its touch id. Clear leaves it alone.
    m_pool[i].poolIndex = i;
  }
  // Room for the pool and a few touches beyond it, so that events do not allocate.
  m_active.reserve(2 * kPoolSize);
}

template <class Predicate>
void CTouchManager::ClearRecordsWhere(Predicate predicate) {
  // Only the records are cleared here; callers must first take their pointers out of m_active.
  for (TouchRecord& record : m_pool) {
    if (predicate(record)) {
      record.Clear();
    }
  }
  if (predicate(m_spare)) {
    m_spare.Clear();
  }
}

const TouchRecord& CTouchManager::GetTouch(unsigned index) const {
  // A touch beyond the list reads as the empty record.
  if (index >= m_active.size()) {
    return m_empty;
  }
  // Index 0 is the newest record, the last one pushed.
  return *m_active[m_active.size() - 1 - index];
}

int CTouchManager::GetTouchId(unsigned index) const {
  if (index >= m_active.size()) {
    return -1;
  }
  return GetTouch(index).poolIndex;
}

const TouchRecord& CTouchManager::FindTouch(int poolIndex) const {
  // The search runs from the newest record, so the latest record for the index wins.
  const auto found = std::find_if(m_active.rbegin(), m_active.rend(),
                                  [&](const TouchRecord* r) { return r->poolIndex == poolIndex; });
  return found != m_active.rend() ? **found : m_empty;
}

void CTouchManager::ToGLPixels(float& x, float& y) {
  const int width = g_framebufferWidth;
  const int height = g_framebufferHeight;
  // A 640 x 960 phone counts as a double-density screen: positions are flipped in 320 x 480 points
  // and then doubled. A 320 x 480 phone is used as it is.
  const bool retina =
      (width > 320 && height > 480 && !g_isIPad) || (height > 1024 && width > 768 && g_isIPad);
  float widthPoints = static_cast<float>(width);
  float heightPoints = static_cast<float>(height);
  if (retina) {
    widthPoints /= 2.0f;
    heightPoints /= 2.0f;
  }
  switch (Shell().interfaceOrientation()) {
    case kOrientationPortrait:
      y = heightPoints - y;
      break;
    case kOrientationPortraitUpsideDown:
      x = widthPoints - x;
      break;
    case kOrientationLandscapeRight:
      std::swap(x, y);
      break;
    case kOrientationLandscapeLeft:
      std::swap(x, y);
      x = widthPoints - x;
      y = heightPoints - y;
      break;
    default:
      break;
  }
  if (retina) {
    x *= 2.0f;
    y *= 2.0f;
  }
}

TouchRecord& CTouchManager::TakeRecord() {
  auto free = std::find_if(m_pool.begin(), m_pool.end(),
                           [](const TouchRecord& record) { return !record.inUse; });
  // When every pool record is in use, the spare is handed out whatever it holds.
  TouchRecord& record = free != m_pool.end() ? *free : m_spare;
  m_active.push_back(&record);
  return record;
}

void CTouchManager::Place(TouchRecord& record, const PlatformTouch& touch, TouchPhase phase) {
  float x = touch.x;
  float y = touch.y;
  ToGLPixels(x, y);
  record.phase = phase;
  record.x = x;
  record.y = y;
  const bool haveFramebuffer = g_framebufferWidth > 0 && g_framebufferHeight > 0;
  // Framebuffer pixels are scaled to canvas units. Without a framebuffer the result is 0 rather
  // than a division by zero.
  record.canvasX = haveFramebuffer ? x * kCanvasWidth / static_cast<float>(g_framebufferWidth) : 0;
  record.canvasY =
      haveFramebuffer ? y * kCanvasHeight / static_cast<float>(g_framebufferHeight) : 0;
  record.inUse = true;
  record.identity = touch.identity;
}

void CTouchManager::TouchesBegan(std::span<const PlatformTouch> touches) {
  for (const PlatformTouch& touch : touches) {
    // A repeated began for a touch that still has a began record is ignored. A touch whose record
    // has moved on gets a new one.
    const bool alreadyBegun =
        std::any_of(m_active.begin(), m_active.end(), [&](const TouchRecord* record) {
          return record->identity == touch.identity && record->phase == kTouchPhaseBegan;
        });
    if (!alreadyBegun) {
      Place(TakeRecord(), touch, kTouchPhaseBegan);
    }
  }
}

void CTouchManager::TouchesMoved(std::span<const PlatformTouch> touches) {
  for (const PlatformTouch& touch : touches) {
    bool found = false;
    for (TouchRecord* record : m_active) {
      if (record->identity == touch.identity) {
        // Every listed record with this identity is updated, not just the first one.
        Place(*record, touch, kTouchPhaseMoved);
        found = true;
      }
    }
    if (!found) {
      // A move for an unknown touch starts a record in the moved phase, so the game never sees a
      // began for it.
      Place(TakeRecord(), touch, kTouchPhaseMoved);
    }
  }
}

void CTouchManager::TouchesEnded(std::span<const PlatformTouch> touches) {
  for (const PlatformTouch& touch : touches) {
    for (TouchRecord* record : m_active) {
      // Ended records stay listed until EndFrame removes them.
      if (record->identity == touch.identity && record->inUse) {
        record->phase = kTouchPhaseEnded;
      }
    }
  }
}

void CTouchManager::TouchesCancelled(std::span<const PlatformTouch> touches) {
  for (const PlatformTouch& touch : touches) {
    const auto isCancelled = [&](const TouchRecord& record) {
      return record.identity == touch.identity && record.inUse;
    };
    // The pointers go first: Clear resets identity and inUse, which the predicate tests, so
    // clearing first would leave the pointers listed.
    std::erase_if(m_active, [&](const TouchRecord* record) { return isCancelled(*record); });
    ClearRecordsWhere(isCancelled);
  }
}

void CTouchManager::HandleEvent(const TouchEvent& event) {
  // Each event carries one touch, wrapped as a one-element span.
  const std::span<const PlatformTouch> touches(&event.touch, 1);
  switch (event.phase) {
    case TouchEventPhase::kBegan:
      TouchesBegan(touches);
      break;
    case TouchEventPhase::kMoved:
      TouchesMoved(touches);
      break;
    case TouchEventPhase::kEnded:
      TouchesEnded(touches);
      break;
    case TouchEventPhase::kCancelled:
      TouchesCancelled(touches);
      break;
  }
}

void CTouchManager::EndFrame() {
  const auto isMarked = [](const TouchRecord& record) { return record.removeAtFrameEnd; };
  // As with cancelled touches, the pointers are removed before the records are cleared.
  std::erase_if(m_active, [&](const TouchRecord* record) { return isMarked(*record); });
  ClearRecordsWhere(isMarked);
  for (TouchRecord* record : m_active) {
    if (record->phase == kTouchPhaseEnded) {
      record->removeAtFrameEnd = true;
    }
  }
  // Once kResetCount or more touches are listed, all records and the list are cleared.
  if (m_active.size() >= kResetCount) {
    Reset();
  }
}

void CTouchManager::Reset() {
  ClearRecordsWhere([](const TouchRecord&) { return true; });
  m_active.clear();
}
