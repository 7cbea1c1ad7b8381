/*
 * Tests ParsePlatformOptions, which picks --device, --resources and --documents out of the
 * arguments and passes everything else through in order. It also tests ApplyPlatformOptions, which
 * turns the parsed options into the current device profile, its published facts, and the resource
 * and documents folders. DeviceRestorer and the fixture's TearDown put that global state back
 * after each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DeviceRestorer.h"
#include "platform/CommandLine.h"
#include "platform/DeviceFacts.h"
#include "platform/DeviceProfile.h"
#include "platform/Folders.h"

namespace {

// Prepends a program name as argv[0], so the listed arguments start at index 1 as on a real
// command line; arguments.data() stays valid because the vector outlives the call.
PlatformOptions Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "chess");
  return ParsePlatformOptions(static_cast<int>(arguments.size()), arguments.data());
}

// An empty optional expects no value, either because the option is absent or, in the error rows,
// because it had none to keep; others lists the arguments the parser left alone.
struct CommandLineCase {
  const char* title;
  std::vector<const char*> arguments;
  std::optional<std::string> device, resources, documents;
  std::vector<std::string> others;
  bool isError;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) {
  *out << c.title;
}

class CommandLineCases : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineCases, PicksOutThePlatformOptions) {
  const CommandLineCase& c = GetParam();
  const PlatformOptions options = Parse(c.arguments);
  EXPECT_EQ(options.device, c.device);
  EXPECT_EQ(options.resources, c.resources);
  EXPECT_EQ(options.documents, c.documents);
  EXPECT_EQ(options.otherArguments, c.others);
  EXPECT_EQ(!options.error.empty(), c.isError) << options.error;
}

// Only exact option names count, alone or followed by '='. A value may be the next argument or the
// text after '=', and a repeated option keeps its last value. An unknown device keeps its value
// but sets the error, while a trailing option with no value, or an empty value after '=', sets the
// error and keeps nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineCases,
    testing::Values(
        CommandLineCase{"Nothing", {}, {}, {}, {}, {}, false},
        CommandLineCase{"AllThreeSeparate",
                        {"--device", "iphone5", "--resources", "/r", "--documents", "/d"},
                        "iphone5",
                        "/r",
                        "/d",
                        {},
                        false},
        CommandLineCase{"AllThreeWithEquals",
                        {"--device=ipod", "--resources=/r", "--documents=/d"},
                        "ipod",
                        "/r",
                        "/d",
                        {},
                        false},
        CommandLineCase{"OthersKeptInOrder",
                        {"--frames", "3", "--device", "iphone", "out.png"},
                        "iphone",
                        {},
                        {},
                        {"--frames", "3", "out.png"},
                        false},
        CommandLineCase{"LookAlikeOptionsAreOthers",
                        {"--devices", "--documents-x", "-device"},
                        {},
                        {},
                        {},
                        {"--devices", "--documents-x", "-device"},
                        false},
        CommandLineCase{
            "LastOneWins", {"--device", "ipod", "--device", "ipad"}, "ipad", {}, {}, {}, false},
        CommandLineCase{"UnknownDevice", {"--device", "pixel"}, "pixel", {}, {}, {}, true},
        CommandLineCase{"MissingValueAtTheEnd", {"--documents"}, {}, {}, {}, {}, true},
        CommandLineCase{"EmptyValue", {"--resources="}, {}, {}, {}, {}, true}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.title; });

// TearDown passes empty strings to both folder setters; the DeviceRestorer member puts the device
// and its facts back when the fixture is destroyed.
class ApplyPlatformOptionsTest : public testing::Test {
 protected:
  DeviceRestorer m_restorer;
  void TearDown() override {
    SetResourceFolder("");
    SetDocumentsFolder("");
  }
};

// The iphone profile's version reaches g_systemVersion as 7.0, and g_isIPad follows the profile.
TEST_F(ApplyPlatformOptionsTest, SetsDeviceFactsAndFolders) {
  ASSERT_TRUE(ApplyPlatformOptions(
      Parse({"--device", "iphone", "--resources", "/opt/chess/res", "--documents", "/tmp"})));
  EXPECT_STREQ(CurrentDevice().name, "iphone");
  EXPECT_FALSE(g_isIPad);
  EXPECT_FLOAT_EQ(g_systemVersion, 7.0f);
  EXPECT_EQ(ResourceFolder(), "/opt/chess/res");
  EXPECT_EQ(DocumentsFolder(), "/tmp");
}

// With no options, the device returns to the ipad default and the resource folder leaves what was
// set before, whatever state earlier code left.
TEST_F(ApplyPlatformOptionsTest, NoOptionsGiveTheDefaults) {
  SetCurrentDevice(*FindDeviceProfile("ipod"));
  SetResourceFolder("/elsewhere");
  ASSERT_TRUE(ApplyPlatformOptions(Parse({})));
  EXPECT_STREQ(CurrentDevice().name, "ipad");
  EXPECT_TRUE(g_isIPad);
  EXPECT_NE(ResourceFolder(), "/elsewhere");
}

// The valid --resources ahead of the unknown device is not applied either: nothing changes unless
// every option is valid, and the reason is printed to stdout.
TEST_F(ApplyPlatformOptionsTest, AnErrorChangesNothing) {
  SetCurrentDevice(*FindDeviceProfile("ipod"));
  SetResourceFolder("/kept");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ApplyPlatformOptions(Parse({"--resources", "/new", "--device", "pixel"})));
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("unknown device \"pixel\""), std::string::npos) << output;
  EXPECT_STREQ(CurrentDevice().name, "ipod");
  EXPECT_EQ(ResourceFolder(), "/kept");
}

}  // namespace
