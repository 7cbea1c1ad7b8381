/*
 * Runs the status-posting dialogs. ShowAlertAskChallenge builds the name and password alert and
 * wires its fields to the three textField handlers, which set the offset the alert eases towards.
 * TwitDialogProcess must be called every frame: it eases the offset and, once OK has armed isSend,
 * posts and shows a result alert. Both kinds of alert end in alertViewDidDismiss, where
 * alert_challenge_showed and alert_wrong_user decide whether to arm the post, close the dialogs or
 * reopen the challenge alert.
 */
#include "shell/Dialogs.h"

#include <cstdio>

#include "platform/DeviceFacts.h"
#include "platform/ServiceSettings.h"
#include "shell/TwitMessage.h"

namespace {

constexpr float kEditingOffset = -80.0f;
// Share of the remaining distance covered each tick: from 0 towards -80 the offset goes -24, then
// -40.8, then -52.56.
constexpr float kEasing = 0.3f;
// Where the alert sits on systems that raise it themselves above the keyboard.
constexpr float kRaisedOffset = -60.0f;
// Title shared by every result alert, success or failure.
constexpr const char* kResultTitle = "Posting result to Twitter...";

// The systems below 4 do not move an alert out of the keyboard's way: the dialogs do.
bool SystemMovesAlerts() {
  return g_systemVersion >= 4.0f;
}

// The sentence posted: the result with two decimals, then the link of services.ini's
// [posting] statusLink when there is one.
std::string StatusText(double value) {
  // Two decimals: 3.14159 is posted as "My chess result: 3.14".
  char number[64];
  std::snprintf(number, sizeof number, "%.2f", value);
  std::string text = std::string("My chess result: ") + number;
  const std::string link = Services().Get("posting.statusLink");
  if (!link.empty()) {
    text += ' ' + link;
  }
  return text;
}

}  // namespace

void Dialogs::ShowAlertAskChallenge() {
  // Each opening starts unarmed, at offset 0, with no field counted as editing.
  alert_challenge_showed = true;
  isSend = false;
  targTransform = 0.0f;
  curTranform = 0.0f;
  isTwitDialOpen = true;
  targCount = 0;

  // Cancel is index 0 and OK is index 1, as alertViewDidDismiss expects.
  dialog = std::make_unique<AlertView>(
      "Twitter", "\n\n\n", std::vector<std::string>{"Cancel", "OK"},
      [this](AlertView&, int buttonIndex) { alertViewDidDismiss(buttonIndex); });
  dialog->SetWillPresent([this](AlertView& alert) { willPresentAlertView(alert); });
  // The fields belong to dialog, so these pointers are valid only while this alert lives; a later
  // opening replaces both.
  nameField = &dialog->AddTextField("Name:", false);
  passField = &dialog->AddTextField("Password:", true);
  nameField->SetReturnKey(TextField::ReturnKey::kNext);
  passField->SetReturnKey(TextField::ReturnKey::kSend);
  passField->SetReturnKeyNeedsText(true);
  for (TextField* field : {nameField, passField}) {
    field->shouldBeginEditing = [this](TextField& f) { return textFieldShouldBeginEditing(f); };
    field->shouldEndEditing = [this](TextField& f) { return textFieldShouldEndEditing(f); };
    field->shouldReturn = [this](TextField& f) { return textFieldShouldReturn(f); };
  }
  // On systems that raise the alert themselves, it sits at a fixed offset and the easing never
  // moves it.
  dialog->SetVerticalOffset(SystemMovesAlerts() ? kRaisedOffset : 0.0f);
  dialog->Show();
}

void Dialogs::TwitDialogProcess(double value) {
  if (isTwitDialOpen) {
    // The easing runs while the dialogs are open, but its result is applied only on older systems.
    curTranform += (targTransform - curTranform) * kEasing;
    if (!SystemMovesAlerts() && dialog) {
      dialog->SetVerticalOffset(curTranform);
    }
  }
  if (!isSend) {
    return;
  }
  // Uses the name and password as they stand at this tick.
  const int posted =
      TwitMessage::authenticateAndTweet(StatusText(value), nameField->Text(), passField->Text());
  // The password serves one attempt only; a retry asks for it again.
  passField->Clear();
  // The connecting alert that OK opened is closed before any result alert appears.
  if (mess) {
    mess->Dismiss(-1);
    mess.reset();
  }
  // Any answer other than sent or could-not-connect is reported as a wrong name or password.
  if (posted == kPostCouldNotConnect) {
    ShowAlertCantConnect();
  } else {
    ShowResultAlert(posted == kPostSent ? "Your result was sent to Twitter"
                                        : "User name or password is wrong");
  }
  // Only a refusal sets this flag, so closing the result alert brings back the name and password
  // alert.
  if (posted == kPostRefused) {
    alert_wrong_user = true;
  }
  // Disarmed, so the next tick does not post again.
  isSend = false;
}

void Dialogs::ShowAlertCantConnect() {
  ShowResultAlert("Could not connect to Twitter");
}

void Dialogs::ShowResultAlert(const char* message) {
  result = std::make_unique<AlertView>(
      kResultTitle, message, std::vector<std::string>{"OK"},
      [this](AlertView&, int buttonIndex) { alertViewDidDismiss(buttonIndex); });
  result->SetWillPresent([this](AlertView& alert) { willPresentAlertView(alert); });
  result->Show();
}

bool Dialogs::textFieldShouldBeginEditing(TextField&) {
  targTransform = kEditingOffset;
  // Counts fields in editing, because one field can begin before the other ends.
  ++targCount;
  return true;
}

bool Dialogs::textFieldShouldEndEditing(TextField&) {
  // Name to password: the password begins (count 2), then the name ends (count 1), so the offset
  // stays at -80.
  if (--targCount == 0) {
    targTransform = 0.0f;
  }
  return true;
}

bool Dialogs::textFieldShouldReturn(TextField& field) {
  if (field.GetReturnKey() == TextField::ReturnKey::kNext) {
    // The password field takes focus before the name field gives it up, which keeps targCount
    // above zero and stops the alert from dropping for a frame.
    passField->BecomeFirstResponder();
    field.ResignFirstResponder();
  } else {
    field.ResignFirstResponder();
    dialog->Dismiss(0);
  }
  return true;
}

// The alerts come up as they are made: nothing to add as they do.
void Dialogs::willPresentAlertView(AlertView&) {}

void Dialogs::alertViewDidDismiss(int buttonIndex) {
  // After a refusal, closing the result alert reopens the same alert with the name kept and the
  // password cleared, whatever button was pressed.
  if (alert_wrong_user) {
    alert_challenge_showed = true;
    alert_wrong_user = false;
    passField->Clear();
    targTransform = 0.0f;
    dialog->Show();
    return;
  }
  // With no name and password alert up, the closed alert is a result alert: the dialogs are
  // finished and the easing stops.
  if (!alert_challenge_showed) {
    isTwitDialOpen = false;
    return;
  }
  nameField->ResignFirstResponder();
  passField->ResignFirstResponder();
  // OK shows a connecting alert with no buttons and arms the post for the next tick.
  if (buttonIndex == 1) {
    mess = std::make_unique<AlertView>("Connect to Twitter...", "", std::vector<std::string>{});
    mess->Show();
    isSend = true;
  }
  alert_challenge_showed = false;
}
