/*
 * Lists the game's moves over the veiled board, scrolled by dragging a knob. The constructor
 * lowers the close button and the track on two phone heights; OnEnter picks the device's bar and
 * text layout, resets the scroll and sets the knob at the bar's top. Each Update drags the knob
 * with the first touch, which recomputes firstEntry, then handles the close button; Draw writes
 * lines from firstEntry down.
 */
#include "states/CGS_LogGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/CFont.h"
#include "engine/CTouchManager.h"
#include "engine/Canvas.h"
#include "engine/ImageCache.h"
#include "platform/DeviceProfile.h"
#include "states/CLogList.h"
#include "states/CStateManager.h"
#include "states/GameGlobals.h"
#include "states/GameResources.h"
#include "states/Veil.h"

namespace {

enum : int32_t { kClose = 19 };

// Where the close button and the bar's track move on phones, in canvas pixels (down).
struct PhoneDrop {
  int heightPoints;
  float close;
  float track;
};
// Keyed by screen height in points: 568 drops the close button 130 and the track 15, 480 drops
// them 60 and 10; other heights leave both in place.
constexpr PhoneDrop kPhoneDrops[] = {{568, 130, 15}, {480, 60, 10}};

// The bar and the text area, in canvas pixels, for one kind of screen.
struct LogLayout {
  int32_t barX;
  int32_t barBottom;
  int32_t barTop;
  float textX;
  float textTop;
  float textBottom;
};
constexpr LogLayout kTabletLayout = {577, 375, 720, 200, 710, 350};
constexpr LogLayout kTallPhoneLayout = {578, 350, 600, 200, 600, 330};
constexpr LogLayout kPhoneLayout = {578, 360, 660, 200, 665, 350};

// Tablets come first whatever their height; of the phones, only the 568-point-tall one gets the
// tall layout.
const LogLayout& LayoutForDevice() {
  const DeviceProfile& device = CurrentDevice();
  if (device.isTablet) {
    return kTabletLayout;
  }
  return device.heightPoints == 568 ? kTallPhoneLayout : kPhoneLayout;
}

void SetSingleImage(CEButton& button, const char* path) {
  CImage* image = GetImage(path);
  button.SetNormalImage(image);
  button.SetPressedImage(image);
}

}  // namespace

CGS_LogGame::CGS_LogGame() {
  sprites.Add("data/Menu/LogGame/Notes", CMenuSprite::kNoId);
  CMenuSprite& close = sprites.Add("data/Menu/LogGame/Close", kClose);
  CMenuSprite& track = sprites.Add("data/Menu/LogGame/Scroll", CMenuSprite::kNoId);
  for (const PhoneDrop& drop : kPhoneDrops) {
    if (drop.heightPoints == CurrentDevice().heightPoints) {
      close.SetOffset(CVector2(0, -ToWorld(drop.close)));
      track.SetOffset(CVector2(0, -ToWorld(drop.track)));
    }
  }
  sprites.CorrectHeights();
}

void CGS_LogGame::OnEnter() {
  lineHeight = static_cast<float>(g_fontGabriola30->TextWidth("A", CFont::kEncoding8Bit));
  dragging = false;
  // The scroll goes back to the log's start on each entry, matching the knob set at the bar's top
  // below.
  firstEntry = 0;
  SetSingleImage(knobButton, "data/Menu/LogGame/ScrollButton/_1.png");
  SetSingleImage(topButton, "data/Menu/LogGame/ScrollTopButton/_1.png");
  SetSingleImage(bottomButton, "data/Menu/LogGame/ScrollBottomButton/_1.png");
  const LogLayout& layout = LayoutForDevice();
  barX = layout.barX;
  barBottom = layout.barBottom;
  barTop = layout.barTop;
  textX = layout.textX;
  textTop = layout.textTop;
  textBottom = layout.textBottom;
  // The knob starts at the bar's upper end: the beginning of the game.
  knobButton.SetPosition(CVector2(static_cast<float>(barX), static_cast<float>(barTop)));
  topButton.SetPosition(CVector2(static_cast<float>(barX), static_cast<float>(barTop)));
  bottomButton.SetPosition(CVector2(static_cast<float>(barX), static_cast<float>(barBottom)));
}

int CGS_LogGame::Update() {
  TrackKnob();
  // Seconds per frame: a factor of 1, the 60-frames-per-second pace, gives 1/60.
  const float dt = g_frameFactor / 60;
  topButton.Update(dt);
  bottomButton.Update(dt);
  knobButton.Update(dt);
  for (const int32_t id : sprites.Update()) {
    if (id == kClose) {
      g_stateManager->Remove(this);
    }
  }
  return 1;
}

void CGS_LogGame::TrackKnob() {
  // Only the first touch drives the knob: a drag starts only when that touch begins inside the
  // knob's rectangle around its centre, and a touch beginning anywhere else clears dragging.
  const TouchRecord& touch = g_touchManager.GetTouch(0);
  switch (touch.phase) {
    case kTouchPhaseEnded:
      dragging = false;
      break;
    case kTouchPhaseMoved:
      if (dragging) {
        const float y =
            std::clamp(touch.canvasY, static_cast<float>(barBottom), static_cast<float>(barTop));
        knobButton.SetPosition(CVector2(knobButton.GetPosition().x, y));
        ScrollToKnob();
      }
      break;
    case kTouchPhaseBegan: {
      const CVector2 centre = knobButton.GetPosition();
      const CVector2 size = knobButton.GetSize();
      dragging = std::abs(touch.canvasX - centre.x) < size.x / 2 &&
                 std::abs(touch.canvasY - centre.y) < size.y / 2;
      break;
    }
    default:
      break;
  }
}

// The list may run past its last line before the knob reaches the bottom (the factor 1.5);
// lines beyond the end are simply absent.
void CGS_LogGame::ScrollToKnob() {
  const int n = static_cast<int>(g_moveLog.entries.size());
  const int total = static_cast<int>(lineHeight * static_cast<float>(n));
  const int visible = static_cast<int>(textTop - textBottom);
  if (total <= visible) {
    firstEntry = 0;
    return;
  }
  const float knobY = knobButton.GetPosition().y;
  // With lineHeight 20, 30 entries and the tablet layout, total 600 exceeds visible 360; a knob at
  // 547.5 has travelled 172 (cut to whole pixels), so first = int(240 / 20 × 1.5 × 172 / 375) =
  // int(8.26) = 8.
  const float travelled = static_cast<float>(static_cast<int>(static_cast<float>(barTop) - knobY));
  int first = static_cast<int>((static_cast<float>(total - visible) / lineHeight) * 1.5f *
                               (travelled / static_cast<float>(barBottom)));
  // Odd rounds up, 9 to 10, so a line never starts with a Black move.
  if (first % 2 != 0) {
    ++first;
  }
  firstEntry = first;
}

void CGS_LogGame::FormatLine(const CLogList& log, int first, char* line, size_t size) {
  const auto& entries = log.entries;
  // Entries pair into moves: first 4 gives number 3 with entries 4 and 5, or entry 4 alone when it
  // is the last.
  const int number = first / 2 + 1;
  if (first + 1 < static_cast<int>(entries.size())) {
    std::snprintf(line, size, "%i. %s %s", number, entries[first]->c_str(),
                  entries[first + 1]->c_str());
  } else {
    std::snprintf(line, size, "%i. %s", number, entries[first]->c_str());
  }
}

void CGS_LogGame::Draw() {
  DrawVeil();
  sprites.Draw();
  topButton.Draw();
  bottomButton.Draw();
  knobButton.Draw();
  SetDrawColor(0, 0, 0, 1);
  const int n = static_cast<int>(g_moveLog.entries.size());
  char line[96];
  // Entries step two at a time, so lines fall twice lineHeight apart, the first one lineHeight
  // under textTop: lineHeight 20 and textTop 710 draw at 690, 650, 610 and on until a line reaches
  // textBottom.
  for (int i = firstEntry; i < n; i += 2) {
    const float y = textTop - lineHeight * static_cast<float>(i - firstEntry + 1);
    if (y <= textBottom) {
      break;
    }
    FormatLine(g_moveLog, i, line, sizeof line);
    g_fontGabriola30->DrawText(line, CFont::kEncoding8Bit, ToWorld(textX), ToWorld(y), 0);
  }
  ResetDrawColor();
}
