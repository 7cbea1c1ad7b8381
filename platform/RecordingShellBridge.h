#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ShellBridge.h"

// A shell bridge for tests: records every call as one line of text (the operation's name,
// then its argument: "goWeb http://a.b", "animationSpinner 0", "isiPod") and answers the
// questions with what the test chose.
class RecordingShellBridge : public ShellBridge {
 public:
  bool isiPodAnswer = false;
  int orientationAnswer = kOrientationPortrait;
  bool fbInviteAnswer = false;
  std::map<int, std::string> pageAddresses;  // MakerPage -> address; absent pages answer empty
  std::vector<std::string> calls;

  void goWeb(const std::string& url) override;
  bool isiPod() override;
  int interfaceOrientation() override;
  void animationSpinner(bool animate) override;
  void createBanner(int position) override;
  void hideBanner(bool destroy) override;
  void showNewsButton() override;
  void hideNewsButton() override;
  void inviteFriends() override;
  bool isFBInvite() override;
  void startMusic() override;
  void stopMusic() override;
  std::string pageAddress(int page) override;
  // Recorded as "showAlertWithTitle <title>: <message>".
  void showAlertWithTitle(const std::string& title, const std::string& message) override;
};
