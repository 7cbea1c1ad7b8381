/*
 * Tests how SdlTouchInput turns SDL mouse and finger events into TouchEvents measured in screen
 * points. Each test builds an input from a screen size in points and a window size in pixels,
 * feeds hand-made SDL_Events through Translate, and checks the phase, position and identity of
 * each event that comes out. One and Text shrink a result to a single event, or to letters with
 * identities. The tests fix these rules: every press or finger contact gets a fresh identity that
 * lasts until release; a release that went missing becomes a cancellation; SetWindowSize changes
 * the mapping for later events; CancelAll ends every press still held.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/SdlTouchInput.h"

namespace {

// The event is zero-filled first, so every field not set here reads as zero. The default `which`
// of 0 is a real mouse. SDL_TOUCH_MOUSEID marks the mouse events SDL makes from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// Motion carries the buttons held: the left one unless told otherwise.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0, Uint32 buttons = SDL_BUTTON_LMASK) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.state = buttons;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// SDL reports finger positions as fractions of the window, from 0 to 1. touchId is always 1, so
// only fingerId tells fingers apart.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// The one event that `events` must hold.
std::optional<TouchEvent> One(const std::vector<TouchEvent>& events) {
  // More than one event fails the test here. No events gives nullopt, so callers can assert that
  // nothing came out.
  EXPECT_LE(events.size(), 1u);
  if (events.size() != 1) {
    return std::nullopt;
  }
  return events.front();
}

// A phone: 320 x 480 points shown in a window of 640 x 960 pixels.
SdlTouchInput PhoneInput() {
  // The scale is 2, so window pixel (100, 200) becomes point (50, 100).
  return SdlTouchInput(320, 480, 640, 960);
}

TEST(SdlTouchInput, MouseIsOneFingerInWindowPointsWithAFreshIdentityEachPress) {
  SdlTouchInput input = PhoneInput();
  const auto press = One(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)));
  ASSERT_TRUE(press.has_value());
  EXPECT_EQ(TouchEventPhase::kBegan, press->phase);
  EXPECT_FLOAT_EQ(50.0f, press->touch.x);
  EXPECT_FLOAT_EQ(100.0f, press->touch.y);
  // A press's identity is expected never to be zero.
  EXPECT_NE(0u, press->touch.identity);

  const auto move = One(input.Translate(MouseMotion(110, 220)));
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(TouchEventPhase::kMoved, move->phase);
  EXPECT_EQ(press->touch.identity, move->touch.identity);
  // 110 pixels halved is 55 points.
  EXPECT_FLOAT_EQ(55.0f, move->touch.x);

  const auto release = One(input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 110, 220)));
  ASSERT_TRUE(release.has_value());
  EXPECT_EQ(TouchEventPhase::kEnded, release->phase);
  EXPECT_EQ(press->touch.identity, release->touch.identity);

  // Motion with no button held is hovering: it yields nothing and does not start a press.
  EXPECT_FALSE(One(input.Translate(MouseMotion(120, 230, 0, 0))).has_value());  // hovering
  const auto secondPress = One(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)));
  ASSERT_TRUE(secondPress.has_value());
  // The second press gets a new identity, so it cannot be mistaken for the touch that already
  // ended.
  EXPECT_NE(press->touch.identity, secondPress->touch.identity);
}

TEST(SdlTouchInput, DropsMouseEventsMadeFromTouchesAndOtherButtons) {
  SdlTouchInput input = PhoneInput();
  // Events marked with SDL_TOUCH_MOUSEID are dropped, because the same contact also arrives as
  // finger events.
  EXPECT_FALSE(One(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID))));
  EXPECT_FALSE(One(input.Translate(MouseMotion(2, 2, SDL_TOUCH_MOUSEID))));
  EXPECT_FALSE(One(input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID))));
  EXPECT_FALSE(One(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT))));
  // A release with no press held yields nothing.
  EXPECT_FALSE(One(input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 1, 1))));  // never pressed
}

TEST(SdlTouchInput, FingersKeepTheirIdentityUntilLifted) {
  SdlTouchInput input = PhoneInput();
  // Finger positions are scaled by the screen's size in points. (0.5, 0.25) times 320 x 480 gives
  // (160, 120), and y 1.0 gives 480, the bottom edge.
  const auto first = One(input.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)));
  const auto second = One(input.Translate(Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f)));
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->touch.identity, second->touch.identity);
  EXPECT_FLOAT_EQ(160.0f, first->touch.x);
  EXPECT_FLOAT_EQ(120.0f, first->touch.y);
  EXPECT_FLOAT_EQ(480.0f, second->touch.y);

  const auto moved = One(input.Translate(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)));
  ASSERT_TRUE(moved);
  EXPECT_EQ(TouchEventPhase::kMoved, moved->phase);
  EXPECT_EQ(first->touch.identity, moved->touch.identity);

  const auto lifted = One(input.Translate(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)));
  ASSERT_TRUE(lifted);
  EXPECT_EQ(TouchEventPhase::kEnded, lifted->phase);
  EXPECT_EQ(first->touch.identity, lifted->touch.identity);
  // Once finger 7 is lifted, its motion belongs to no touch and yields nothing.
  EXPECT_FALSE(One(input.Translate(Finger(SDL_FINGERMOTION, 7, 0.1f, 0.1f))));

  // SDL uses fingerId 7 again, but the new contact still gets a fresh identity.
  const auto again = One(input.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)));
  ASSERT_TRUE(again);
  EXPECT_NE(first->touch.identity, again->touch.identity);
}

TEST(SdlTouchInputLetterbox, ClicksMapThroughTheScaleAndTheBarsAndFollowAResize) {
  // An iPad screen in a window scaled to three quarters.
  SdlTouchInput input(768, 1024, 576, 768);
  auto press = One(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 288, 384)));
  ASSERT_TRUE(press);
  EXPECT_FLOAT_EQ(press->touch.x, 384.0f);
  EXPECT_FLOAT_EQ(press->touch.y, 512.0f);
  // This release ends the first press. Otherwise the next press would count as pressed again, and
  // the first would be cancelled.
  One(input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 288, 384)));

  // Widened to 1000 x 1024: 116 pixels of bar on the left.
  input.SetWindowSize(1000, 1024);
  // At 1000 x 1024 the height limits the scale to 1 (1024 / 1024). The 768-wide screen then leaves
  // 1000 - 768 = 232 pixels, split as 116 on each side. Pixel (126, 20) maps to point (10, 20).
  press = One(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 116 + 10, 20)));
  ASSERT_TRUE(press);
  EXPECT_FLOAT_EQ(press->touch.x, 10.0f);
  EXPECT_FLOAT_EQ(press->touch.y, 20.0f);
  // (50 - 116) / 1 = -66. The release is still delivered, so the press ends even though it lies
  // outside the screen.
  const auto inBar = One(input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 50, 20)));
  ASSERT_TRUE(inBar);
  EXPECT_LT(inBar->touch.x, 0.0f) << "a release in the bar lies off the screen";
}

// The phases of `events` as letters (b began, m moved, e ended, c cancelled), each with
// its touch's identity: "c1 b2".
std::string Text(const std::vector<TouchEvent>& events) {
  std::string text;
  for (const TouchEvent& event : events) {
    // The string "bmec" is indexed by the phase's value, so it relies on kBegan through kCancelled
    // being 0 to 3 in that order.
    text += (text.empty() ? "" : " ") + std::string(1, "bmec"[static_cast<int>(event.phase)]) +
            std::to_string(event.touch.identity);
  }
  return text;
}

// A press whose release never reached the window is cancelled, whatever shows it was lost;
// what follows the loss is then not the lost press's.
TEST(SdlTouchInput, APressWhoseReleaseWasLostIsCancelled) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    const char* touches;  // what the events after the first press make, in order
  };
  // The mouse press and the fingers share one counter for identities, restarting at 1 with each
  // fresh input. Motion with no button held, a second press, or only the right button held shows
  // the release was lost, so press 1 is cancelled. Later events that press's release would have
  // made yield nothing. A finger put down twice cancels its first contact and begins a new one,
  // and the mouse press is left alone.
  const Case cases[] = {
      {"MovedWithTheButtonUp",
       {MouseMotion(110, 220, 0, 0), MouseMotion(120, 230, 0, 0),
        MouseButton(SDL_MOUSEBUTTONUP, 120, 230)},
       "c1"},
      {"PressedAgain",
       {MouseButton(SDL_MOUSEBUTTONDOWN, 120, 230), MouseButton(SDL_MOUSEBUTTONUP, 120, 230)},
       "c1 b2 e2"},
      {"MovedWithTheRightButtonOnly", {MouseMotion(110, 220, 0, SDL_BUTTON_RMASK)}, "c1"},
      {"FingerPutDownAgain",
       {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 7, 0.6f, 0.5f),
        Finger(SDL_FINGERUP, 7, 0.6f, 0.5f)},
       "b2 c2 b3 e3"},
  };
  for (const Case& c : cases) {
    // A fresh input per case makes identities restart, so the expected strings can name them.
    SdlTouchInput input = PhoneInput();
    ASSERT_EQ(Text(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200))), "b1");
    std::vector<TouchEvent> touches;
    for (const SDL_Event& event : c.events) {
      const std::vector<TouchEvent> made = input.Translate(event);
      // One SDL event can make two touches, a cancellation then a press, so all outputs are
      // collected in order.
      touches.insert(touches.end(), made.begin(), made.end());
    }
    EXPECT_EQ(Text(touches), c.touches) << c.name;
  }
}

// The window is hidden or minimised: every press held is cancelled at once, and its later
// events are nobody's.
TEST(SdlTouchInput, CancellingAllLetsGoOfTheMouseAndEveryFinger) {
  SdlTouchInput input = PhoneInput();
  // With nothing held, CancelAll yields nothing.
  EXPECT_EQ(Text(input.CancelAll()), "");
  input.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  const std::vector<TouchEvent> moved = input.Translate(MouseMotion(110, 220));
  input.Translate(Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f));
  const std::vector<TouchEvent> cancelled = input.CancelAll();
  // Finger 7 got 1, the mouse 2 and finger 8 got 3. The mouse is cancelled first, then the fingers
  // in the order they went down.
  EXPECT_EQ(Text(cancelled), "c2 c1 c3");
  ASSERT_EQ(moved.size(), 1u);
  // The mouse's cancellation sits at its last motion, (55, 110) points, not where it was pressed.
  EXPECT_FLOAT_EQ(cancelled[0].touch.x, moved[0].touch.x) << "where the mouse was last";
  EXPECT_FLOAT_EQ(cancelled[0].touch.y, moved[0].touch.y);
  // After CancelAll, the cancelled presses' later motion and releases yield nothing.
  EXPECT_EQ(Text(input.Translate(MouseMotion(120, 230))), "");
  EXPECT_EQ(Text(input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 120, 230))), "");
  EXPECT_EQ(Text(input.Translate(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f))), "");
  EXPECT_EQ(Text(input.CancelAll()), "");
}

}  // namespace
