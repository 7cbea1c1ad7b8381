/*
 * Each override appends one line of text to `calls`: the operation's name, then its argument. The
 * question methods then answer from the matching public field. A test sets those fields beforehand
 * and compares `calls` afterwards.
 */
#include "platform/RecordingShellBridge.h"

void RecordingShellBridge::goWeb(const std::string& url) {
  calls.push_back("goWeb " + url);
}

bool RecordingShellBridge::isiPod() {
  calls.emplace_back("isiPod");
  return isiPodAnswer;
}

int RecordingShellBridge::interfaceOrientation() {
  calls.emplace_back("interfaceOrientation");
  return orientationAnswer;
}

void RecordingShellBridge::animationSpinner(bool animate) {
  // std::to_string turns the bool into an int, so animate true is recorded as "animationSpinner 1"
  // and false as "animationSpinner 0". hideBanner records its flag the same way.
  calls.push_back("animationSpinner " + std::to_string(animate));
}

void RecordingShellBridge::createBanner(int position) {
  calls.push_back("createBanner " + std::to_string(position));
}

void RecordingShellBridge::hideBanner(bool destroy) {
  calls.push_back("hideBanner " + std::to_string(destroy));
}

void RecordingShellBridge::showNewsButton() {
  calls.emplace_back("showNewsButton");
}

void RecordingShellBridge::hideNewsButton() {
  calls.emplace_back("hideNewsButton");
}

void RecordingShellBridge::inviteFriends() {
  calls.emplace_back("inviteFriends");
}

bool RecordingShellBridge::isFBInvite() {
  calls.emplace_back("isFBInvite");
  return fbInviteAnswer;
}

void RecordingShellBridge::startMusic() {
  calls.emplace_back("startMusic");
}

void RecordingShellBridge::stopMusic() {
  calls.emplace_back("stopMusic");
}

std::string RecordingShellBridge::pageAddress(int page) {
  calls.push_back("pageAddress " + std::to_string(page));
  // find is used rather than operator[], so a page without an address answers empty without adding
  // an entry to pageAddresses.
  const auto address = pageAddresses.find(page);
  return address == pageAddresses.end() ? std::string() : address->second;
}

void RecordingShellBridge::showAlertWithTitle(const std::string& title,
                                              const std::string& message) {
  // For example, title "Oops" and message "Lost" are recorded as "showAlertWithTitle Oops: Lost".
  calls.push_back("showAlertWithTitle " + title + ": " + message);
}
