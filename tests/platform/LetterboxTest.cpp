#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/DisplayLink.h"
#include "platform/Letterbox.h"
#include "platform/SdlTouchInput.h"

namespace {

struct LetterboxCase {
  int areaWidth;
  int areaHeight;
  LetterboxRect expected;
};

TEST(Letterbox, TheScreenFillsTheAreaAsFarAsItsAspectAllowsCentred) {
  const LetterboxCase cases[] = {
      {768, 1024, {0, 0, 768, 1024}},     // exactly
      {576, 768, {0, 0, 576, 768}},       // scaled down
      {1000, 1024, {116, 0, 768, 1024}},  // bars on the sides
      {768, 1400, {0, 188, 768, 1024}},   // bars above and below
      {300, 300, {37, 0, 225, 300}},
      {1536, 2048, {0, 0, 1536, 2048}},  // scaled up
  };
  for (const LetterboxCase& c : cases) {
    const LetterboxRect rect = Letterbox(768, 1024, c.areaWidth, c.areaHeight);
    EXPECT_EQ(rect.x, c.expected.x) << c.areaWidth << " x " << c.areaHeight;
    EXPECT_EQ(rect.y, c.expected.y) << c.areaWidth << " x " << c.areaHeight;
    EXPECT_EQ(rect.width, c.expected.width) << c.areaWidth << " x " << c.areaHeight;
    EXPECT_EQ(rect.height, c.expected.height) << c.areaWidth << " x " << c.areaHeight;
  }
}

TEST(Letterbox, DegenerateAreasGiveAtLeastOnePixelAndNoDivisionByZero) {
  const LetterboxRect empty = Letterbox(768, 1024, 0, 0);
  EXPECT_GE(empty.width, 1);
  EXPECT_GE(empty.height, 1);
  const LetterboxRect noPicture = Letterbox(0, 0, 100, 100);
  EXPECT_GE(noPicture.width, 1);
}

TEST(FitInside, ScalesDownWithTheAspectKeptAndNeverUp) {
  const FittedSize fits = FitInside(768, 1024, 1900, 1030);
  EXPECT_EQ(fits.width, 768);  // 1030 / 1024 would scale up: unchanged
  EXPECT_EQ(fits.height, 1024);
  const FittedSize smaller = FitInside(768, 1024, 1904, 1032 - 48);  // a 1080-line screen
  EXPECT_EQ(smaller.height, 984);
  EXPECT_EQ(smaller.width, 738);
  const FittedSize phone = FitInside(320, 568, 1024, 768);
  EXPECT_EQ(phone.width, 320);
  EXPECT_EQ(phone.height, 568);
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = y;
  return event;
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

TEST(DisplayLink, CallsItsTargetEveryIntervalPassesUntilInvalidated) {
  RunLoop loop;
  int calls = 0;
  DisplayLink link([&] { ++calls; });
  link.SetFrameInterval(0);  // counts as 1
  link.AddToRunLoop(loop);
  loop.RunPending(0.0);
  loop.RunPending(0.0);
  EXPECT_EQ(calls, 2);
  link.SetFrameInterval(3);
  for (int i = 0; i < 9; ++i) {
    loop.RunPending(0.0);
  }
  EXPECT_EQ(calls, 5);
  link.Invalidate();
  loop.RunPending(0.0);
  EXPECT_EQ(calls, 5);
}

TEST(DisplayLink, ATargetMayDeleteItsOwnLink) {
  RunLoop loop;
  int calls = 0;
  auto link = std::make_unique<DisplayLink>(nullptr);
  link = std::make_unique<DisplayLink>([&] {
    ++calls;
    link.reset();
  });
  link->AddToRunLoop(loop);
  loop.RunPending(0.0);
  loop.RunPending(0.0);
  EXPECT_EQ(calls, 1);
}

TEST(RepeatingTimer, FiresEveryIntervalOfTheLoopsClockAtMostOncePerPass) {
  RunLoop loop;
  int calls = 0;
  RepeatingTimer timer(loop, 0.01, [&] { ++calls; });
  loop.RunPending(0.005);
  EXPECT_EQ(calls, 0);
  loop.RunPending(0.01);
  EXPECT_EQ(calls, 1);
  loop.RunPending(0.1);  // late: one call, not a burst
  EXPECT_EQ(calls, 2);
  loop.RunPending(0.105);
  EXPECT_EQ(calls, 2);
  loop.RunPending(0.11);
  EXPECT_EQ(calls, 3);
  timer.Invalidate();
  loop.RunPending(1.0);
  EXPECT_EQ(calls, 3);
}

}  // namespace
