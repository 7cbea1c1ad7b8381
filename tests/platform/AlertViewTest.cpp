/*
 * Exercises AlertView and TextField: what Show prints to the console, how a button press or
 * Dismiss reaches the handler once per showing, and how a field's editing and return key follow
 * the answers of its handler callbacks. WrapLines is tested by a table of texts and widths. The
 * alert tests capture stdout because Show prints a line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/AlertView.h"

namespace {

// Records each index the alert's handler receives. The lambda captures this, so a copy of the
// scene would still push into the original's vector.
struct AlertScene {
  std::vector<int> pressed;
  AlertView alert{
      "Log in", "Name and\npassword\n", {"Cancel", "OK"}, [this](AlertView&, int index) {
        pressed.push_back(index);
      }};
};

// The message's inner line break becomes a space and its trailing one is dropped, and the secure
// field's text never reaches the printed line.
TEST(AlertView, ShowPrintsTitleAndMessageOnOneLineButNeverTheFields) {
  AlertScene scene;
  TextField& secret = scene.alert.AddTextField("Password:", true);
  secret.SetText("hunter2-secret");
  testing::internal::CaptureStdout();
  scene.alert.Show();
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "alert: Log in: Name and password\n");
  EXPECT_TRUE(scene.alert.IsVisible());
}

// A message made only of line breaks leaves nothing to print, so the line ends at the title with
// no second colon.
TEST(AlertView, AMessageOfLineBreaksOnlyPrintsTheTitle) {
  AlertView alert("Twitter", "\n\n\n", {"OK"});
  testing::internal::CaptureStdout();
  alert.Show();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "alert: Twitter\n");
}

// Only the first Press or Dismiss of a showing reaches the handler. Press(7) names no button and
// is ignored, so the Dismiss(-1) that follows is what delivers -1.
TEST(AlertView, PressingAButtonDismissesOnceWithItsIndex) {
  AlertScene scene;
  testing::internal::CaptureStdout();
  scene.alert.Show();
  scene.alert.Press(1);
  scene.alert.Press(0);     // already gone: ignored
  scene.alert.Dismiss(-1);  // likewise
  scene.alert.Show();
  scene.alert.Press(7);  // no such button
  scene.alert.Dismiss(-1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(scene.pressed, (std::vector<int>{1, -1}));
  EXPECT_FALSE(scene.alert.IsVisible());
}

// The alert is hidden before the handler runs, so a Show inside the first call leaves it visible,
// and the second press ends it.
TEST(AlertView, TheHandlerMayShowTheSameAlertAgain) {
  int dismissals = 0;
  AlertView alert("Again", "", {"OK"}, [&](AlertView& self, int) {
    if (++dismissals == 1) {
      self.Show();
    }
  });
  testing::internal::CaptureStdout();
  alert.Show();
  alert.Press(0);
  EXPECT_TRUE(alert.IsVisible());
  alert.Press(0);
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(alert.IsVisible());
  EXPECT_EQ(dismissals, 2);
}

// BecomeFirstResponder asks shouldBeginEditing only while not editing: the first answer is false,
// the second true, and the third call does not ask. ResignFirstResponder ends editing only when
// shouldEndEditing answers true.
TEST(TextField, EditingFollowsTheHandlersAnswers) {
  TextField field("Name:", false);
  bool allowEnd = false;
  int begins = 0;
  field.shouldBeginEditing = [&](TextField&) { return ++begins > 1; };
  field.shouldEndEditing = [&](TextField&) { return allowEnd; };
  field.BecomeFirstResponder();
  EXPECT_FALSE(field.IsEditing());
  field.BecomeFirstResponder();
  EXPECT_TRUE(field.IsEditing());
  field.BecomeFirstResponder();  // already editing: not asked again
  EXPECT_EQ(begins, 2);
  field.ResignFirstResponder();
  EXPECT_TRUE(field.IsEditing());
  allowEnd = true;
  field.ResignFirstResponder();
  EXPECT_FALSE(field.IsEditing());
}

// With SetReturnKeyNeedsText(true), PressReturn does not call shouldReturn while the text is
// empty.
TEST(TextField, AReturnKeyThatNeedsTextIgnoresAnEmptyField) {
  TextField field("Password:", true);
  int returns = 0;
  field.shouldReturn = [&](TextField&) { return ++returns > 0; };
  field.SetReturnKeyNeedsText(true);
  field.PressReturn();
  EXPECT_EQ(returns, 0);
  field.SetText("x");
  field.PressReturn();
  EXPECT_EQ(returns, 1);
  field.Clear();
  EXPECT_EQ(field.Text(), "");
}

// The reference returned by AddTextField must stay valid after twenty more fields are added, so
// the fields must not move as the collection grows.
TEST(AlertView, FieldsKeepTheirPlaceAsMoreAreAdded) {
  AlertView alert("Two fields", "", {"OK"});
  TextField& name = alert.AddTextField("Name:", false);
  for (int i = 0; i < 20; ++i) {
    alert.AddTextField("more", false);
  }
  name.SetText("kept");
  EXPECT_EQ(alert.Field(0).Text(), "kept");
  EXPECT_FALSE(alert.Field(0).IsSecure());
  EXPECT_EQ(alert.FieldCount(), 21u);
}

struct WrapCase {
  const char* name;
  const char* text;
  std::size_t width;
  const char* wrapped;
};

class WrapLinesTest : public testing::TestWithParam<WrapCase> {};

// WrapLines keeps the text's own line breaks, collapses runs of spaces and puts an over-long word
// on a line by itself. Width counts characters, not bytes: "abc def" is seven and fits width 7,
// while "abc defg" is eight and breaks at the space.
TEST_P(WrapLinesTest, BreaksAtSpacesWithinTheWidth) {
  EXPECT_EQ(WrapLines(GetParam().text, GetParam().width), GetParam().wrapped);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WrapLinesTest,
    testing::Values(WrapCase{"Empty", "", 10, ""}, WrapCase{"FitsExactly", "abc def", 7, "abc def"},
                    WrapCase{"OneOver", "abc defg", 7, "abc\ndefg"},
                    WrapCase{"KeepsItsOwnBreaks", "ab\n\ncd ef", 10, "ab\n\ncd ef"},
                    WrapCase{"LongWordStandsAlone", "a verylongword b", 5, "a\nverylongword\nb"},
                    WrapCase{"SpacesCollapse", "  a    b  ", 10, "a b"},
                    // Seven characters in thirteen bytes fit a width of seven.
                    WrapCase{"CountsCharactersNotBytes",
                             "\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\xc3\xa9 x", 7,
                             "\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\xc3\xa9\nx"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
