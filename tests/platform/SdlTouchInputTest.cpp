#include <gtest/gtest.h>

#include "platform/SdlTouchInput.h"

namespace {

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// A phone: 320 x 480 points shown in a window of 640 x 960 pixels.
SdlTouchInput PhoneInput() {
  return SdlTouchInput(320, 480, 640, 960);
}

TEST(SdlTouchInput, MouseIsOneFingerInWindowPointsWithAFreshIdentityEachPress) {
  SdlTouchInput input = PhoneInput();
  const auto press = input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  ASSERT_TRUE(press.has_value());
  EXPECT_EQ(TouchEventPhase::kBegan, press->phase);
  EXPECT_FLOAT_EQ(50.0f, press->touch.x);
  EXPECT_FLOAT_EQ(100.0f, press->touch.y);
  EXPECT_NE(0u, press->touch.identity);

  const auto move = input.Translate(MouseMotion(110, 220));
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(TouchEventPhase::kMoved, move->phase);
  EXPECT_EQ(press->touch.identity, move->touch.identity);
  EXPECT_FLOAT_EQ(55.0f, move->touch.x);

  const auto release = input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 110, 220));
  ASSERT_TRUE(release.has_value());
  EXPECT_EQ(TouchEventPhase::kEnded, release->phase);
  EXPECT_EQ(press->touch.identity, release->touch.identity);

  EXPECT_FALSE(input.Translate(MouseMotion(120, 230)).has_value());  // hovering
  const auto secondPress = input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  ASSERT_TRUE(secondPress.has_value());
  EXPECT_NE(press->touch.identity, secondPress->touch.identity);
}

TEST(SdlTouchInput, DropsMouseEventsMadeFromTouchesAndOtherButtons) {
  SdlTouchInput input = PhoneInput();
  EXPECT_FALSE(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(input.Translate(MouseMotion(2, 2, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)));
  EXPECT_FALSE(input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 1, 1)));  // never pressed
}

TEST(SdlTouchInput, FingersKeepTheirIdentityUntilLifted) {
  SdlTouchInput input = PhoneInput();
  const auto first = input.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  const auto second = input.Translate(Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f));
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->touch.identity, second->touch.identity);
  EXPECT_FLOAT_EQ(160.0f, first->touch.x);
  EXPECT_FLOAT_EQ(120.0f, first->touch.y);
  EXPECT_FLOAT_EQ(480.0f, second->touch.y);

  const auto moved = input.Translate(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  ASSERT_TRUE(moved);
  EXPECT_EQ(TouchEventPhase::kMoved, moved->phase);
  EXPECT_EQ(first->touch.identity, moved->touch.identity);

  const auto lifted = input.Translate(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  ASSERT_TRUE(lifted);
  EXPECT_EQ(TouchEventPhase::kEnded, lifted->phase);
  EXPECT_EQ(first->touch.identity, lifted->touch.identity);
  EXPECT_FALSE(input.Translate(Finger(SDL_FINGERMOTION, 7, 0.1f, 0.1f)));

  const auto again = input.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  ASSERT_TRUE(again);
  EXPECT_NE(first->touch.identity, again->touch.identity);
}

TEST(SdlTouchInputLetterbox, ClicksMapThroughTheScaleAndTheBarsAndFollowAResize) {
  // An iPad screen in a window scaled to three quarters.
  SdlTouchInput input(768, 1024, 576, 768);
  auto press = input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 288, 384));
  ASSERT_TRUE(press);
  EXPECT_FLOAT_EQ(press->touch.x, 384.0f);
  EXPECT_FLOAT_EQ(press->touch.y, 512.0f);
  input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 288, 384));

  // Widened to 1000 x 1024: 116 pixels of bar on the left.
  input.SetWindowSize(1000, 1024);
  press = input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 116 + 10, 20));
  ASSERT_TRUE(press);
  EXPECT_FLOAT_EQ(press->touch.x, 10.0f);
  EXPECT_FLOAT_EQ(press->touch.y, 20.0f);
  const auto inBar = input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 50, 20));
  ASSERT_TRUE(inBar);
  EXPECT_LT(inBar->touch.x, 0.0f) << "a release in the bar lies off the screen";
}

}  // namespace
