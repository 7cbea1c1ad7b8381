/*
 * Stands in for the social service's owner, turning each callback into one text line appended to
 * calls in arrival order, so a test can compare the whole sequence at once.
 */
#pragma once

#include <string>
#include <vector>

#include "shell/FacebookListener.h"

// Records what the social service tells its owner, one line per message.
class RecordingFacebookListener : public FacebookListener {
 public:
  std::vector<std::string> calls;

  // Flags are written as 1 or 0, so a completed sign-in adds "login 1".
  void synchronizeFBLogin(bool signedIn) override {
    calls.push_back(std::string("login ") + (signedIn ? "1" : "0"));
  }
  void synchronizeCallBackFBInvite(bool offer) override {
    calls.push_back(std::string("invite ") + (offer ? "1" : "0"));
  }
  void deblockButtonGuessFB() override { calls.push_back("deblock"); }
  void DonePostMessage() override { calls.push_back("posted"); }
  void showAlertWithTitle(const std::string& title, const std::string& message) override {
    calls.push_back("alert " + title + " " + message);
  }
};
