#include <gtest/gtest.h>

#include <sstream>

#include "platform/TouchScript.h"

namespace {

// 320 x 480 points.
const DeviceProfile& Phone() {
  return *FindDeviceProfile("iphone");
}

std::vector<ScriptedTouch> Read(const std::string& text, std::string& error) {
  std::istringstream script(text);
  std::vector<ScriptedTouch> touches;
  EXPECT_TRUE(ReadTouchScript(script, Phone(), touches, error)) << error;
  return touches;
}

TEST(TouchScript, ReadsEventsInCanvasPixelsAndWindowPoints) {
  std::string error;
  const auto touches = Read(
      "# a drag, then a tap\n"
      "\n"
      "2 down 0 1024\n"
      "3 move 384 512 canvas\n"
      "3 up 160 240 points\n"
      "  5 tap 768 0\n",
      error);
  ASSERT_EQ(5u, touches.size());

  EXPECT_EQ(2, touches[0].frame);
  EXPECT_EQ(TouchEventPhase::kBegan, touches[0].event.phase);
  EXPECT_FLOAT_EQ(0.0f, touches[0].event.touch.x);  // the canvas' top left
  EXPECT_FLOAT_EQ(0.0f, touches[0].event.touch.y);

  EXPECT_EQ(TouchEventPhase::kMoved, touches[1].event.phase);
  EXPECT_FLOAT_EQ(160.0f, touches[1].event.touch.x);
  EXPECT_FLOAT_EQ(240.0f, touches[1].event.touch.y);

  EXPECT_EQ(TouchEventPhase::kEnded, touches[2].event.phase);
  EXPECT_FLOAT_EQ(160.0f, touches[2].event.touch.x);
  EXPECT_EQ(touches[0].event.touch.identity, touches[2].event.touch.identity);

  // A tap is a fresh press that ends before the same frame, at the bottom right.
  EXPECT_EQ(5, touches[3].frame);
  EXPECT_EQ(TouchEventPhase::kBegan, touches[3].event.phase);
  EXPECT_EQ(TouchEventPhase::kEnded, touches[4].event.phase);
  EXPECT_NE(touches[0].event.touch.identity, touches[3].event.touch.identity);
  EXPECT_EQ(touches[3].event.touch.identity, touches[4].event.touch.identity);
  EXPECT_FLOAT_EQ(320.0f, touches[4].event.touch.x);
  EXPECT_FLOAT_EQ(480.0f, touches[4].event.touch.y);
}

TEST(TouchScript, RefusesBadLinesNamingThem) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"0 down 1 1\n", "line 1: the frame is not a number from 1 up"},
      {"x down 1 1\n", "line 1: the frame"},
      {"1 press 1 1\n", "line 1: the phase"},
      {"1 down 1\n", "line 1: x and y are not numbers"},
      {"1 down 1 1 inches\n", "line 1: the unit"},
      {"1 down 1 1 points more\n", "line 1: there is more"},
      {"# fine\n1 move 1 1\n", "line 2: the finger is not down"},
      {"3 down 1 1\n2 up 1 1\n", "line 2: the frame comes before"},
  };
  for (const auto& c : cases) {
    std::istringstream script(c.script);
    std::vector<ScriptedTouch> touches;
    std::string error;
    EXPECT_FALSE(ReadTouchScript(script, Phone(), touches, error)) << c.script;
    EXPECT_NE(std::string::npos, error.find(c.message)) << error;
  }
}

// A runaway line is refused for its length, and no message quotes more than 80 characters.
TEST(TouchScript, SaysALineIsTooLongAndQuotesLittleOfIt) {
  const std::string longLine = "1 down 1 1 " + std::string(100000, ' ') + "x";
  const std::string longBadLine = "1 press 1 1" + std::string(180, ' ');
  const std::string longComment = "# " + std::string(100000, 'c');
  const struct {
    std::string script;
    std::string error;
  } cases[] = {
      {longLine, "line 1: the line is too long (100012 characters, at most 200) in \"" +
                     longLine.substr(0, 80) + "\"..."},
      {longBadLine, "line 1: the phase is not down, move, up, cancel or tap in \"" +
                        longBadLine.substr(0, 80) + "\"..."},
      {longComment + "\n1 up 1 1", "line 2: the finger is not down in \"1 up 1 1\""},
  };
  for (const auto& c : cases) {
    std::istringstream script(c.script);
    std::vector<ScriptedTouch> touches;
    std::string error;
    EXPECT_FALSE(ReadTouchScript(script, Phone(), touches, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
