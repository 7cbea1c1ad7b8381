/*
 * Checks each built-in device profile found by name, its pixel size as points times scale, and
 * what publishing it sets in the global device facts and the shell bridge. DeviceRestorer puts the
 * current device and facts back after each case.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "DeviceRestorer.h"
#include "platform/DeviceFacts.h"
#include "platform/DeviceProfile.h"
#include "platform/ShellBridge.h"

namespace {

// One row per profile; for example, 320 by 568 points at scale 2 must give 640 by 1136 pixels.
struct ProfileCase {
  const char* name;
  const char* modelName;
  bool isTablet;
  int widthPoints, heightPoints, scale;
  int pixelWidth, pixelHeight;
  bool smallDevice;  // the default shell bridge's isiPod
};

void PrintTo(const ProfileCase& c, std::ostream* out) {
  *out << c.name;
}

class DeviceProfileAnswers : public testing::TestWithParam<ProfileCase> {
 protected:
  DeviceRestorer m_restorer;
};

// Every answer comes from one profile: after SetCurrentDevice and PublishDeviceFacts,
// g_systemVersion must equal the profile's version string cut to major and minor.
TEST_P(DeviceProfileAnswers, EveryQuestionAnsweredFromOneProfile) {
  const ProfileCase& expected = GetParam();
  const DeviceProfile* profile = FindDeviceProfile(expected.name);
  ASSERT_NE(profile, nullptr);
  EXPECT_STREQ(profile->modelName, expected.modelName);
  EXPECT_EQ(profile->isTablet, expected.isTablet);
  EXPECT_EQ(profile->widthPoints, expected.widthPoints);
  EXPECT_EQ(profile->heightPoints, expected.heightPoints);
  EXPECT_EQ(profile->scale, expected.scale);
  EXPECT_EQ(profile->PixelWidth(), expected.pixelWidth);
  EXPECT_EQ(profile->PixelHeight(), expected.pixelHeight);
  EXPECT_FALSE(profile->otherMusicPlaying);

  SetCurrentDevice(*profile);
  PublishDeviceFacts(CurrentDevice());
  EXPECT_EQ(g_isIPad, expected.isTablet);
  EXPECT_FALSE(g_isOtherMusicPlaying);
  EXPECT_FLOAT_EQ(g_systemVersion, MajorMinorVersion(profile->systemVersion));
  EXPECT_EQ(Shell().isiPod(), expected.smallDevice);
  // The tablet and the small device never both answer yes.
  EXPECT_NE(g_isIPad, Shell().isiPod());
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, DeviceProfileAnswers,
    testing::Values(ProfileCase{"ipad", "iPad", true, 768, 1024, 1, 768, 1024, false},
                    ProfileCase{"iphone", "iPhone", false, 320, 480, 2, 640, 960, true},
                    ProfileCase{"iphone5", "iPhone", false, 320, 568, 2, 640, 1136, true},
                    ProfileCase{"ipod", "iPod touch", false, 320, 480, 2, 640, 960, true}),
    [](const testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

// No device is set here, so CurrentDevice must start as the first entry of DeviceProfiles.
TEST(DeviceProfile, DefaultIsTheTablet) {
  EXPECT_STREQ(CurrentDevice().name, "ipad");
  EXPECT_STREQ(DeviceProfiles().front().name, "ipad");
}

TEST(DeviceProfile, UnknownNamesFindNothing) {
  EXPECT_EQ(FindDeviceProfile(""), nullptr);
  EXPECT_EQ(FindDeviceProfile("IPAD"), nullptr);
  EXPECT_EQ(FindDeviceProfile("ipad2"), nullptr);
}

// These zero values hold only while no test has left published facts behind, which DeviceRestorer
// ensures for the tests that publish.
TEST(DeviceFacts, InitialValuesBeforeTheShellPublishesThem) {
  EXPECT_FALSE(g_isIPad);
  EXPECT_FALSE(g_isOtherMusicPlaying);
  EXPECT_EQ(g_systemVersion, 0.0f);
  EXPECT_EQ(g_framebufferWidth, 0);
  EXPECT_EQ(g_framebufferHeight, 0);
}

// Publishing the first profile afterwards shows that the flag follows each published profile
// instead of staying set.
TEST(DeviceFacts, AProfileWithOtherMusicPlayingPublishesIt) {
  DeviceRestorer restorer;
  DeviceProfile listening = *FindDeviceProfile("iphone");
  listening.otherMusicPlaying = true;
  PublishDeviceFacts(listening);
  EXPECT_TRUE(g_isOtherMusicPlaying);
  PublishDeviceFacts(DeviceProfiles().front());
  EXPECT_FALSE(g_isOtherMusicPlaying);
}

TEST(DeviceFacts, SystemVersionKeepsMajorAndMinor) {
  EXPECT_FLOAT_EQ(MajorMinorVersion("7.0.4"), 7.0f);
  EXPECT_FLOAT_EQ(MajorMinorVersion("6.1"), 6.1f);
  EXPECT_FLOAT_EQ(MajorMinorVersion("8"), 8.0f);
  EXPECT_FLOAT_EQ(MajorMinorVersion("10.3.1.2"), 10.3f);
  EXPECT_FLOAT_EQ(MajorMinorVersion(""), 0.0f);
  EXPECT_FLOAT_EQ(MajorMinorVersion("beta"), 0.0f);
}

}  // namespace
