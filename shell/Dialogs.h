#pragma once

#include <memory>

#include "platform/ui/AlertView.h"

// The status-posting dialogs: the alert that asks for the service's user name and password,
// its easing while a field is being edited, the post armed by "OK" and sent at the next tick,
// the alert with the result, and the return to the name and password after a refusal. The
// application delegate derives from it; nothing in the game opens it yet. A caller opens the
// alert with ShowAlertAskChallenge, then calls TwitDialogProcess once a frame. Main thread.
class Dialogs {
 public:
  Dialogs() = default;
  virtual ~Dialogs() = default;
  Dialogs(const Dialogs&) = delete;
  Dialogs& operator=(const Dialogs&) = delete;

  // Opens the name/password alert.
  void ShowAlertAskChallenge();
  // The frame tick: eases the alert's offset and, once the person confirmed, posts `value`.
  void TwitDialogProcess(double value);
  // Tells the person that the service could not be reached.
  void ShowAlertCantConnect();

  // The alerts as they stand, for the caller and tests; null when none was made.
  AlertView* ChallengeAlert() const { return dialog.get(); }
  AlertView* ConnectingAlert() const { return mess.get(); }
  AlertView* ResultAlert() const { return result.get(); }
  TextField* NameField() const { return nameField; }
  TextField* PasswordField() const { return passField; }
  // The offset the alert eases towards and where the easing stands, in points.
  float TargetOffset() const { return targTransform; }
  float CurrentOffset() const { return curTranform; }
  bool IsPostArmed() const { return isSend; }

 private:
  bool textFieldShouldBeginEditing(TextField& field);
  bool textFieldShouldEndEditing(TextField& field);
  bool textFieldShouldReturn(TextField& field);
  // For the name/password alert and the result alerts.
  void willPresentAlertView(AlertView& alert);
  void alertViewDidDismiss(int buttonIndex);
  void ShowResultAlert(const char* message);

  bool alert_challenge_showed = false;
  bool alert_wrong_user = false;
  std::unique_ptr<AlertView> dialog;
  TextField* nameField = nullptr;  // owned by dialog
  TextField* passField = nullptr;  // owned by dialog
  bool isSend = false;
  std::unique_ptr<AlertView> mess;
  std::unique_ptr<AlertView> result;
  float curTranform = 0.0f;
  float targTransform = 0.0f;
  bool isTwitDialOpen = false;
  int targCount = 0;
};
