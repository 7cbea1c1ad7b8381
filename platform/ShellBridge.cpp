/*
 * Keeps a pointer to the shell bridge in use, starting at a built-in default. SetShellBridge swaps
 * the pointer and substitutes the default for null, so Shell() always has something to
 * dereference. The default's answers come from the device profile or fixed values.
 */
#include "platform/ShellBridge.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/DeviceProfile.h"

namespace {

DefaultShellBridge g_defaultShellBridge;
// Not owned; points either at the default above or at a bridge given to SetShellBridge.
ShellBridge* g_shellBridge = &g_defaultShellBridge;

std::string LowerCase(std::string text) {
  // tolower takes the byte as unsigned char, so bytes above 127 are not passed as negative values.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void DefaultShellBridge::goWeb(const std::string&) {}
bool DefaultShellBridge::isiPod() {
  // Small unless the current device's model name has no "ipod" or "iphone" word.
  return IsSmallDeviceModel(CurrentDevice().modelName);
}
int DefaultShellBridge::interfaceOrientation() {
  return kOrientationPortrait;
}
void DefaultShellBridge::animationSpinner(bool) {}
void DefaultShellBridge::createBanner(int) {}
void DefaultShellBridge::hideBanner(bool) {}
void DefaultShellBridge::showNewsButton() {}
void DefaultShellBridge::hideNewsButton() {}
void DefaultShellBridge::inviteFriends() {}
bool DefaultShellBridge::isFBInvite() {
  return false;
}
void DefaultShellBridge::startMusic() {}
void DefaultShellBridge::stopMusic() {}
std::string DefaultShellBridge::pageAddress(int) {
  return {};
}
void DefaultShellBridge::showAlertWithTitle(const std::string&, const std::string&) {}

ShellBridge& Shell() {
  return *g_shellBridge;
}

ShellBridge* SetShellBridge(ShellBridge* bridge) {
  ShellBridge* previous = g_shellBridge;
  g_shellBridge = bridge != nullptr ? bridge : &g_defaultShellBridge;
  return previous;
}

bool IsSmallDeviceModel(const std::string& modelName) {
  std::istringstream words(modelName);
  std::string word;
  // Only single spaces separate words: a run of spaces gives empty words that match nothing.
  // "iPhoneX" does not match, because whole words are compared.
  while (std::getline(words, word, ' ')) {
    const std::string lower = LowerCase(word);
    if (lower == "ipod" || lower == "iphone") {
      return true;
    }
  }
  return false;
}
