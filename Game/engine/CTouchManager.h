#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/TouchEvent.h"

enum TouchPhase : std::int32_t {
  kTouchPhaseNone = 0,
  kTouchPhaseEnded = 1,
  kTouchPhaseBegan = 2,
  kTouchPhaseMoved = 3,
};

// One tracked touch, as the screens read it.
struct TouchRecord {
  float x = 0.0f;  // framebuffer pixels, origin bottom-left, y up
  float y = 0.0f;
  float canvasX = 0.0f;  // on the 768 x 1024 design canvas, origin bottom-left, y up
  float canvasY = 0.0f;
  TouchPhase phase = kTouchPhaseNone;
  std::uintptr_t identity = 0;  // the platform's touch; the same from press to release
  std::int32_t poolIndex = 0;   // fixed place in the pool: how a reader recognises its touch
  bool inUse = false;
  bool removeAtFrameEnd = false;  // ended before the last EndFrame; the next one removes it

  void Clear();
};

// Keeps the live touches in a pool of 20 records that the screens poll once a frame. The
// platform feeds the events as they arrive; the frame calls EndFrame before any reader. A
// touch that ended before a frame is seen in phase ended by exactly that frame. Main thread.
class CTouchManager {
 public:
  static constexpr int kPoolSize = 20;
  // This many touches listed after a frame's removals means lost events: all are dropped.
  static constexpr std::size_t kResetCount = 16;

  CTouchManager();

  // The platform's events, each with the touches it reports.
  void TouchesBegan(std::span<const PlatformTouch> touches);
  void TouchesMoved(std::span<const PlatformTouch> touches);
  void TouchesEnded(std::span<const PlatformTouch> touches);
  void TouchesCancelled(std::span<const PlatformTouch> touches);
  // One event of one touch, passed on to the operation of its phase.
  void HandleEvent(const TouchEvent& event);

  // Removes the touches that ended before the previous frame and marks those that ended
  // since; drops every touch when kResetCount or more are listed.
  void EndFrame();

  int GetTouchCount() const { return static_cast<int>(m_active.size()); }
  // The touch `index` places back from the newest (0 the newest); an empty record (phase
  // none) when there is no such touch.
  const TouchRecord& GetTouch(unsigned index) const;
  // The pool index of GetTouch(index), or -1 when there is no such touch.
  int GetTouchId(unsigned index) const;
  // The newest live record with that pool index, or an empty record (phase none).
  const TouchRecord& FindTouch(int poolIndex) const;

  // A location in window points (origin top-left, device axes) to framebuffer pixels (origin
  // bottom-left), following the interface orientation and the retina doubling.
  static void ToGLPixels(float& x, float& y);

  // Forgets every touch.
  void Reset();

 private:
  TouchRecord& TakeRecord();
  void Place(TouchRecord& record, const PlatformTouch& touch, TouchPhase phase);
  // Clears the pool records and the spare record that `predicate` picks. Records leave the
  // active list first, then are cleared: the spare record may be listed more than once.
  template <class Predicate>
  void ClearRecordsWhere(Predicate predicate);

  std::array<TouchRecord, kPoolSize> m_pool;
  // Shared by every touch beyond the pool.
  TouchRecord m_spare;
  TouchRecord m_empty;
  // The live touches, oldest first.
  std::vector<TouchRecord*> m_active;
};

extern CTouchManager g_touchManager;
