/*
 * Checks SdlAlertDialogs, which collects the AlertViews that are shown and, only when ShowPending
 * runs, puts each up through the ShowDialog function it was given. It then tells the alert's
 * handler which button was pressed. ScriptedPerson stands in for that function: it records every
 * dialog and returns scripted results. Alerts that it skips stay visible, and an alert that no
 * dialog can show goes to a fallback presenter. Console lines on stdout are captured and searched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/SdlAlertDialogs.h"
#include "platform/ui/AlertPresenter.h"
#include "platform/ui/AlertView.h"

namespace {

// What one dialog showed: its title, message and buttons (title, id, flags) in order.
struct ShownDialog {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  std::vector<int> ids;
  std::vector<Uint32> buttonFlags;
  // The dialog's own flags, apart from the flags of each button.
  Uint32 flags = 0;
  SDL_Window* parent = nullptr;
};

// Dialogs that a scripted person answers: each with the next of `answers` (the result and
// the button id), recorded in `shown`.
struct ScriptedPerson {
  struct Answer {
    int result;
    int buttonId;
  };
  std::vector<Answer> answers;
  std::vector<ShownDialog> shown;

  // The function keeps a pointer to this person, so the person must outlive the dialogs that use
  // it, as in every test here.
  SdlAlertDialogs::ShowDialog Dialog() {
    return [this](const SDL_MessageBoxData* data, int* buttonId) {
      ShownDialog dialog{data->title, data->message, {}, {}, {}, data->flags, data->window};
      for (int i = 0; i < data->numbuttons; ++i) {
        dialog.buttons.push_back(data->buttons[i].text);
        dialog.ids.push_back(data->buttons[i].buttonid);
        dialog.buttonFlags.push_back(data->buttons[i].flags);
      }
      shown.push_back(dialog);
      // Dialogs beyond the script get result 0 and button -1, as a dialog closed without a button
      // would.
      const Answer answer =
          shown.size() <= answers.size() ? answers[shown.size() - 1] : Answer{0, -1};
      *buttonId = answer.buttonId;
      return answer.result;
    };
  }
};

// An alert that records the buttons its handler was told of.
struct RecordedAlert {
  std::vector<int> pressed;
  AlertView alert;
  RecordedAlert(const char* title, std::vector<std::string> buttons)
      : alert(title, "", std::move(buttons),
              [this](AlertView&, int index) { pressed.push_back(index); }) {}
};

struct AnswerCase {
  const char* name;
  ScriptedPerson::Answer answer;
  std::vector<int> pressed;  // what the handler was told
  bool stillVisible;
};

class DialogAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(DialogAnswerTest, TheHandlerHearsWhichButtonThePersonPressed) {
  // A single scripted answer for the single dialog.
  ScriptedPerson person{{GetParam().answer}, {}};
  SdlAlertDialogs dialogs(nullptr, person.Dialog());
  RecordedAlert recorded("Save", {"Cancel", "Retry", "OK"});
  testing::internal::CaptureStdout();
  // Show only queues the alert; nothing reaches the person until ShowPending.
  recorded.alert.Show();
  EXPECT_TRUE(recorded.pressed.empty()) << "nothing is shown before the loop asks";
  dialogs.ShowPending();
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_EQ(person.shown.size(), 1u);
  EXPECT_EQ(recorded.pressed, GetParam().pressed);
  EXPECT_EQ(recorded.alert.IsVisible(), GetParam().stillVisible);
  EXPECT_FALSE(dialogs.HasPending());
  // An answered alert logs "pressed", and one that no dialog could show logs "stays unanswered".
  EXPECT_NE(console.find(GetParam().stillVisible ? "stays unanswered" : "pressed"),
            std::string::npos)
      << console;
}

// A closed dialog (-1), or a button id never given (9), counts as index 0, the escape button. A
// negative result means no dialog appeared, so the handler is not called and the alert stays
// visible.
INSTANTIATE_TEST_SUITE_P(
    Answers, DialogAnswerTest,
    testing::Values(AnswerCase{"MiddleButton", {0, 1}, {1}, false},
                    AnswerCase{"LastButton", {0, 2}, {2}, false},
                    AnswerCase{"ClosedWithoutAButtonCountsAsEscape", {0, -1}, {0}, false},
                    AnswerCase{"AnIdNeverGivenCountsAsEscape", {0, 9}, {0}, false},
                    AnswerCase{"NoDialogCanBeShown", {-1, -1}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlAlertDialogs, ShowsTitleWrappedMessageAndButtonsInOrderOverTheParent) {
  ScriptedPerson person;
  // The scripted dialog only stores this pointer and compares it, so it is never used as a window.
  SDL_Window* const parent = reinterpret_cast<SDL_Window*>(0x1000);
  SdlAlertDialogs dialogs(parent, person.Dialog());
  AlertView alert("Your game could not be saved",
                  "The disk is full. You can play on, but your moves and settings from now on "
                  "may be lost when the game closes.",
                  {"Cancel", "OK"});
  testing::internal::CaptureStdout();
  alert.Show();
  dialogs.ShowPending();
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(person.shown.size(), 1u);
  const ShownDialog& shown = person.shown[0];
  EXPECT_EQ(shown.parent, parent);
  EXPECT_EQ(shown.title, "Your game could not be saved");
  // Lines break between words; the longest line here holds 39 characters.
  EXPECT_EQ(shown.message,
            "The disk is full. You can play on, but\n"
            "your moves and settings from now on may\n"
            "be lost when the game closes.");
  EXPECT_EQ(shown.buttons, (std::vector<std::string>{"Cancel", "OK"}));
  // Each button's id is its index in the alert.
  EXPECT_EQ(shown.ids, (std::vector<int>{0, 1}));
  // Buttons are laid out left to right, so the first button, Cancel, stands on the left.
  EXPECT_NE(shown.flags & SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT, 0u) << "Cancel stands left";
  // The first button takes Escape and the last takes Return.
  EXPECT_EQ(shown.buttonFlags, (std::vector<Uint32>{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                                    SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT}));
}

// Which alerts come up, and in which order, when the loop asks.
TEST(SdlAlertDialogs, ShowsOnlyAlertsStillWaitingForAnAnswerEachOnce) {
  ScriptedPerson person{{{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {}};
  // Held by pointer so the dialogs can be destroyed part-way through the test.
  auto dialogs = std::make_unique<SdlAlertDialogs>(nullptr, person.Dialog());
  RecordedAlert first("First", {"OK"});
  RecordedAlert dismissedByCode("Dismissed by the code", {"OK"});
  auto destroyed = std::make_unique<RecordedAlert>("Destroyed", std::vector<std::string>{"OK"});
  RecordedAlert withField("Log in", {"Cancel", "OK"});
  // An alert with a text field is never put up as a dialog and stays for the code to answer.
  withField.alert.AddTextField("Name:", false);
  RecordedAlert withoutButtons("Connecting", {});
  RecordedAlert followUp("Follow-up", {"OK"});
  // The leader's handler shows another alert while ShowPending runs, and that alert comes up in
  // the same call.
  AlertView leader("Leader", "", {"OK"}, [&](AlertView&, int) { followUp.alert.Show(); });

  testing::internal::CaptureStdout();
  first.alert.Show();
  first.alert.Show();  // shown again before it came up: still one dialog
  dismissedByCode.alert.Show();
  destroyed->alert.Show();
  withField.alert.Show();
  withoutButtons.alert.Show();
  leader.Show();
  dismissedByCode.alert.Dismiss(-1);
  // A destroyed alert is dropped from the queue and never shown.
  destroyed.reset();
  dialogs->ShowPending();

  std::vector<std::string> titles;
  for (const ShownDialog& shown : person.shown) {
    titles.push_back(shown.title);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"First", "Leader", "Follow-up"}));
  EXPECT_EQ(first.pressed, (std::vector<int>{0}));
  // Dismissing from code tells the handler -1 and takes the alert out of the queue.
  EXPECT_EQ(dismissedByCode.pressed, (std::vector<int>{-1}));
  EXPECT_TRUE(withField.alert.IsVisible()) << "the code or the test answers it";

  // Without the desktop's dialogs an alert is its console line alone.
  dialogs.reset();
  first.alert.Show();
  EXPECT_TRUE(first.alert.IsVisible());
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_EQ(person.shown.size(), 3u);
  EXPECT_NE(console.find("alert: First: \"OK\" pressed\n"), std::string::npos) << console;
}

// Records what reaches it as the fallback of the dialogs.
struct RecordingPresenter : AlertPresenter {
  std::vector<std::string> presented;
  std::vector<std::string> withdrawn;
  void Present(AlertView& alert) override { presented.push_back(alert.Title()); }
  void Withdraw(AlertView& alert) override { withdrawn.push_back(alert.Title()); }
};

TEST(SdlAlertDialogs, AnAlertThatNoDialogCanShowGoesToTheFallbackAndLeavesItWhenDismissed) {
  // The first dialog cannot be shown; the second is answered with button 1.
  ScriptedPerson person{{{-1, -1}, {0, 1}}, {}};
  RecordingPresenter fallback;
  SdlAlertDialogs dialogs(nullptr, person.Dialog());
  dialogs.SetFallback(&fallback);
  RecordedAlert failed("Failed", {"Cancel", "OK"});
  RecordedAlert shown("Shown", {"Cancel", "OK"});
  testing::internal::CaptureStdout();
  failed.alert.Show();
  shown.alert.Show();
  dialogs.ShowPending();
  // Only the alert that no dialog could show reaches the fallback.
  EXPECT_EQ(fallback.presented, std::vector<std::string>{"Failed"});
  EXPECT_TRUE(failed.alert.IsVisible()) << "the fallback answers it";
  EXPECT_EQ(shown.pressed, std::vector<int>{1});

  failed.alert.Dismiss(-1);
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("the game shows \"Failed\" itself"), std::string::npos) << console;
  // Both alerts are withdrawn from the fallback when they end, including "Shown", which it never
  // presented: "Shown" when it was answered, "Failed" when it was dismissed.
  EXPECT_EQ(fallback.withdrawn, (std::vector<std::string>{"Shown", "Failed"}));
}

}  // namespace
