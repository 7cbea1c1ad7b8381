#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenFlowFixture.h"
#include "engine/CFont.h"
#include "engine/Canvas.h"
#include "states/CGS_LogGame.h"
#include "states/CGS_MainMenu.h"
#include "states/CLogList.h"
#include "states/GameResources.h"

namespace {

// Fills the move log with `count` moves ("m1", "m2", ...) for the length of a test.
class ScopedMoveLog {
 public:
  explicit ScopedMoveLog(int count) {
    g_moveLog.Clear();
    for (int i = 1; i <= count; ++i) {
      g_moveLog.Add("m" + std::to_string(i));
    }
  }
  ~ScopedMoveLog() { g_moveLog.Clear(); }
};

testing::AssertionResult At(const CVector2& expected, const CVector2& actual) {
  if (expected.x == actual.x && expected.y == actual.y) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "at (" << actual.x << ", " << actual.y << "), expected ("
                                     << expected.x << ", " << expected.y << ")";
}

std::string Line(const CLogList& log, int first) {
  char line[96];
  CGS_LogGame::FormatLine(log, first, line, sizeof line);
  return line;
}

TEST(LogGameLines, TwoMovesALineLedByTheMoveNumber) {
  CLogList log;
  for (const char* move : {"e4", "e5", "Nf3", "Nc6", "Bb5"}) {
    log.Add(move);
  }
  EXPECT_EQ("1. e4 e5", Line(log, 0));
  EXPECT_EQ("2. Nf3 Nc6", Line(log, 2));
  EXPECT_EQ("3. Bb5", Line(log, 4)) << "no trailing space";
  // A line longer than the buffer is cut, never written past it.
  CLogList longLog;
  longLog.Add(std::string(300, 'x'));
  char small[8];
  CGS_LogGame::FormatLine(longLog, 0, small, sizeof small);
  EXPECT_EQ("1. xxxx", std::string(small));
}

// The log pushed over the main menu, as the board pushes it over itself.
class LogGameTest : public testing::Test {
 protected:
  void Open(int moves, const char* device = "ipad") {
    log.reset();
    flow.reset();  // one game at a time
    flow = std::make_unique<ScreenFlow>(device);
    ASSERT_TRUE(flow->Ready());
    log = std::make_unique<ScopedMoveLog>(moves);
    flow->Start();
    g_stateManager->Push(new CGS_LogGame);
    flow->Frame();
    ASSERT_NE(nullptr, Screen());
  }
  CGS_LogGame* Screen() const { return flow->Top<CGS_LogGame>(); }
  CVector2 Knob() const { return Screen()->Knob().GetPosition(); }

  // Drags the knob from where it stands to canvas y, one step at a time; the first entries
  // shown after each step.
  std::vector<int> DragKnobTo(float y, int steps) {
    const CVector2 start = Knob();
    std::vector<int> firstEntries;
    flow->Down(start.x, start.y);
    for (int step = 1; step <= steps; ++step) {
      flow->Move(start.x, start.y + (y - start.y) * static_cast<float>(step) / steps);
      firstEntries.push_back(Screen()->FirstEntry());
    }
    flow->Up(start.x, y);
    return firstEntries;
  }

  std::unique_ptr<ScreenFlow> flow;  // before the log, so that the log is cleared last
  std::unique_ptr<ScopedMoveLog> log;
};

TEST_F(LogGameTest, DraggingTheKnobScrollsALongGameByWholeMoves) {
  Open(160);
  EXPECT_TRUE(At(CVector2(577, 720), Knob())) << "the knob starts at the bar's top";
  EXPECT_EQ(0, Screen()->FirstEntry());
  const std::vector<int> firstEntries = DragKnobTo(375, 10);
  for (size_t i = 0; i < firstEntries.size(); ++i) {
    EXPECT_EQ(0, firstEntries[i] % 2) << "every line starts with a White move";
    if (i > 0) {
      EXPECT_GE(firstEntries[i], firstEntries[i - 1]);
    }
  }
  EXPECT_GT(firstEntries.back(), 100);
  // Beyond the bar's ends the knob stays at them.
  DragKnobTo(100, 2);
  EXPECT_TRUE(At(CVector2(577, 375), Knob()));
  DragKnobTo(1000, 2);
  EXPECT_TRUE(At(CVector2(577, 720), Knob()));
  EXPECT_EQ(0, Screen()->FirstEntry());
}

TEST_F(LogGameTest, AGameThatFitsNeverScrolls) {
  Open(0);
  // The tablet's text area is 360 pixels high; the log measures a line by the width of "A".
  const int lineHeight = g_fontGabriola30->TextWidth("A", CFont::kEncoding8Bit);
  ASSERT_GT(lineHeight, 0);
  for (const int moves : {0, 5, 360 / lineHeight}) {
    SCOPED_TRACE(moves);
    Open(moves);
    for (const int first : DragKnobTo(375, 4)) {
      EXPECT_EQ(0, first);
    }
    EXPECT_TRUE(At(CVector2(577, 375), Knob()));
  }
  Open(360 / lineHeight + 2);
  EXPECT_GT(DragKnobTo(375, 4).back(), 0);
}

TEST_F(LogGameTest, ATouchBesideTheKnobDoesNotMoveIt) {
  Open(160);
  const CVector2 knob = Knob();
  const float width = Screen()->Knob().GetSize().x;
  flow->Down(knob.x + width, knob.y);
  flow->Move(knob.x + width, 400);
  flow->Up(knob.x + width, 400);
  EXPECT_TRUE(At(knob, Knob()));
  EXPECT_EQ(0, Screen()->FirstEntry());
}

TEST_F(LogGameTest, TheMovesAreWrittenInInkOnThePaper) {
  const auto darkPixelsOfFirstLine = [this] {
    int dark = 0;
    for (float x = 200; x < 400; x += 2) {
      for (float y = 690; y < 710; y += 2) {
        const Rgba pixel = flow->gl.PixelAtWorld(ToWorld(x), ToWorld(y));
        dark += pixel.r + pixel.g + pixel.b < 150 ? 1 : 0;
      }
    }
    return dark;
  };
  Open(0);
  const int blank = darkPixelsOfFirstLine();
  Open(6);
  EXPECT_GT(darkPixelsOfFirstLine(), blank + 20);
}

TEST_F(LogGameTest, CloseTakesOnlyTheLogAway) {
  Open(4);
  flow->TapSprite(Screen()->Sprites()[1]);
  EXPECT_EQ(nullptr, Screen());
  EXPECT_NE(nullptr, flow->Top<CGS_MainMenu>());
  EXPECT_EQ(1u, flow->StackSize());
  EXPECT_EQ(4u, g_moveLog.entries.size()) << "the log screen changes nothing";
}

struct PhoneLayout {
  const char* device;
  CVector2 knob;
  float closeDrop;  // world units
};

void PrintTo(const PhoneLayout& layout, std::ostream* out) {
  *out << layout.device;
}

class LogGameLayoutTest : public LogGameTest, public testing::WithParamInterface<PhoneLayout> {};

TEST_P(LogGameLayoutTest, TheBarAndTheCloseButtonSitForTheScreen) {
  const PhoneLayout& layout = GetParam();
  Open(160, layout.device);
  EXPECT_TRUE(At(layout.knob, Knob()));
  EXPECT_FLOAT_EQ(-layout.closeDrop, Screen()->Sprites()[1].GetOffset().y);
  // The knob drags on these screens too, and Close is where it is drawn.
  DragKnobTo(layout.knob.y - 200, 4);
  EXPECT_GT(Screen()->FirstEntry(), 0);
  flow->TapSprite(Screen()->Sprites()[1]);
  EXPECT_EQ(nullptr, Screen());
}

// The longest moves the notation writes, seven characters each: a pawn capturing into a
// promotion with check ("exd8=Q+"), and a piece named by its whole square of departure,
// capturing with check ("Qa1xb2+"); with the long castling and check, shorter but of wide
// letters. Every such text, for the font to find the widest.
std::vector<std::string> LongestMoves() {
  std::vector<std::string> squares;
  for (const char file : std::string("abcdefgh")) {
    for (const char rank : std::string("12345678")) {
      squares.push_back({file, rank});
    }
  }
  std::vector<std::string> moves = {"O-O-O+"};
  for (const char piece : std::string("NBRQ")) {
    for (const std::string& from : squares) {
      for (const std::string& to : squares) {
        moves.push_back(piece + from + "x" + to + "+");
      }
    }
    for (const std::string& to : squares) {
      if (to[1] != '1' && to[1] != '8') {
        continue;
      }
      for (const int side : {-1, 1}) {
        const char from = static_cast<char>(to[0] + side);
        if (from >= 'a' && from <= 'h') {
          moves.push_back(from + ("x" + to + "=") + piece + "+");
        }
      }
    }
  }
  return moves;
}

std::string Widest(CFont& font, const std::vector<std::string>& texts) {
  return *std::max_element(texts.begin(), texts.end(), [&](const auto& a, const auto& b) {
    return font.TextWidth(a.c_str(), CFont::kEncoding8Bit) <
           font.TextWidth(b.c_str(), CFont::kEncoding8Bit);
  });
}

float LeftEdge(const CEButton& button) {
  return button.GetPosition().x - button.GetSize().x / 2;
}

// A game in its hundreds of moves, both moves of a line as wide as the notation can make
// them: the line, drawn in the log's font, must end before the scroll bar's track and buttons.
TEST_P(LogGameLayoutTest, TheWidestLineTheLogCanHoldEndsLeftOfTheScrollBar) {
  Open(0, GetParam().device);
  std::vector<std::string> numbers;
  for (int number = 100; number <= 999; ++number) {
    numbers.push_back(std::to_string(number) + ". ");
  }
  const std::string move = Widest(*g_fontGabriola30, LongestMoves());
  const std::string line = Widest(*g_fontGabriola30, numbers) + move + " " + move;
  const float lineEnd = Screen()->TextLeft() + static_cast<float>(g_fontGabriola30->TextWidth(
                                                   line.c_str(), CFont::kEncoding8Bit));

  const CMenuSprite& track = Screen()->Sprites()[2];
  const float trackLeft =
      (track.GetFirstRect().x + track.GetOffset().x) * kCanvasWidth / kWorldWidth;
  const float barLeft =
      std::min({trackLeft, LeftEdge(Screen()->Knob()), LeftEdge(Screen()->TopArrow()),
                LeftEdge(Screen()->BottomArrow())});
  EXPECT_LT(lineEnd, barLeft) << '"' << line << '"';
}

INSTANTIATE_TEST_SUITE_P(Devices, LogGameLayoutTest,
                         testing::Values(PhoneLayout{"ipad", CVector2(577, 720), 0},
                                         PhoneLayout{"iphone5", CVector2(578, 600), 2600.0f / 768},
                                         PhoneLayout{"iphone", CVector2(578, 660), 1200.0f / 768},
                                         PhoneLayout{"ipod", CVector2(578, 660), 1200.0f / 768}),
                         [](const testing::TestParamInfo<PhoneLayout>& info) {
                           return std::string(info.param.device);
                         });

}  // namespace
