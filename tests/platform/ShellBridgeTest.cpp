/*
 * Tests ShellBridge, the interface through which the game asks the host shell questions and asks
 * it to act. Shell() returns the bridge in use. By default that is one whose answers follow the
 * device profile set by SetCurrentDevice and whose action calls do nothing. SetShellBridge or a
 * ScopedShellBridge can replace it for a time. RecordingShellBridge answers from fields set
 * beforehand and logs each call as a line of text. The last test checks IsSmallDeviceModel's
 * reading of model names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/RecordingShellBridge.h"
#include "platform/ShellBridge.h"

namespace {

TEST(ShellBridge, DefaultAnswersAsAShellWithNothingAttached) {
  // The default bridge answers from the device profile set process-wide, so it is set first.
  SetCurrentDevice(*FindDeviceProfile("ipad"));
  ShellBridge& shell = Shell();
  EXPECT_EQ(shell.interfaceOrientation(), kOrientationPortrait);
  EXPECT_FALSE(shell.isFBInvite());
  EXPECT_FALSE(shell.isiPod());  // the default device is the tablet
  // The calls that only act do nothing and must not fail without a shell.
  shell.goWeb("http://127.0.0.1/");
  shell.goWeb("");
  shell.animationSpinner(true);
  shell.animationSpinner(false);
  shell.createBanner(kBannerTopCenter);
  shell.hideBanner(true);
  shell.showNewsButton();
  shell.hideNewsButton();
  shell.inviteFriends();
  shell.startMusic();
  shell.stopMusic();
}

TEST(ShellBridge, DefaultFollowsTheDeviceProfileInUse) {
  SetCurrentDevice(*FindDeviceProfile("ipod"));
  EXPECT_TRUE(Shell().isiPod());
  SetCurrentDevice(*FindDeviceProfile("ipad"));
  EXPECT_FALSE(Shell().isiPod());
}

TEST(ShellBridge, RecordingDoubleReplacesTheDefaultAndIsRestored) {
  ShellBridge* before = &Shell();
  {
    RecordingShellBridge recorder;
    // Answers are set before the recorder is installed, and are returned as given.
    recorder.isiPodAnswer = true;
    recorder.orientationAnswer = kOrientationLandscapeLeft;
    recorder.fbInviteAnswer = true;
    // The recorder serves only until `scoped` ends, and then the bridge before it comes back.
    ScopedShellBridge scoped(recorder);

    EXPECT_EQ(&Shell(), &recorder);
    EXPECT_TRUE(Shell().isiPod());
    EXPECT_EQ(Shell().interfaceOrientation(), kOrientationLandscapeLeft);
    EXPECT_TRUE(Shell().isFBInvite());
    Shell().goWeb("http://127.0.0.1/apps");
    Shell().animationSpinner(false);
    Shell().hideBanner(true);
    Shell().createBanner(kBannerTopCenter);
    Shell().showNewsButton();
    Shell().hideNewsButton();
    Shell().inviteFriends();
    Shell().startMusic();
    Shell().stopMusic();

    // Questions are logged too, in call order. An argument follows the name: booleans as 0 or 1,
    // the banner place as its numeric value.
    const std::vector<std::string> expected = {"isiPod",
                                               "interfaceOrientation",
                                               "isFBInvite",
                                               "goWeb http://127.0.0.1/apps",
                                               "animationSpinner 0",
                                               "hideBanner 1",
                                               "createBanner 1",
                                               "showNewsButton",
                                               "hideNewsButton",
                                               "inviteFriends",
                                               "startMusic",
                                               "stopMusic"};
    EXPECT_EQ(recorder.calls, expected);
  }
  EXPECT_EQ(&Shell(), before);
}

TEST(ShellBridge, NullRestoresTheDefault) {
  RecordingShellBridge recorder;
  // SetShellBridge returns the bridge it replaced.
  ShellBridge* previous = SetShellBridge(&recorder);
  // Null puts the default back, and the bridge just removed is returned.
  EXPECT_EQ(SetShellBridge(nullptr), &recorder);
  EXPECT_EQ(&Shell(), previous);
  Shell().goWeb("http://127.0.0.1/");
  // Once removed, the recorder receives no calls.
  EXPECT_TRUE(recorder.calls.empty());
}

TEST(ShellBridge, SmallDeviceModelNames) {
  // Case is ignored. A name with letters glued onto the word does not count, and an empty name is
  // not small.
  EXPECT_TRUE(IsSmallDeviceModel("iPod touch"));
  EXPECT_TRUE(IsSmallDeviceModel("iPhone"));
  EXPECT_TRUE(IsSmallDeviceModel("IPHONE Simulator"));
  EXPECT_FALSE(IsSmallDeviceModel("iPad"));
  EXPECT_FALSE(IsSmallDeviceModel("iPhoneX"));
  EXPECT_FALSE(IsSmallDeviceModel(""));
}

}  // namespace
