#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "XvfbSession.h"
#include "platform/TemporaryFolder.h"

namespace {

// How the real `chess` beside the resource folder answers its command line and its
// surroundings: the exit status and the console.
struct ProgramCase {
  const char* name;
  std::vector<std::string> arguments;
  std::map<std::string, std::string> environment;
  int status;
  const char* said;  // the start of a line of the console
};

// No display of any kind: the variables are removed.
const std::map<std::string, std::string> kNoDisplay = {
    {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}};

class ChessProgramTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ChessProgramTest, AnswersWithItsStatusAndOneLine) {
  const ProgramCase& c = GetParam();
  const char* resources = std::getenv("CHESS_RESOURCES");
  ASSERT_NE(resources, nullptr);
  const std::filesystem::path folder = resources;
  TemporaryFolder documents;
  std::vector<std::string> arguments = {(folder.parent_path() / "chess").string(), "--resources",
                                        folder.string(), "--documents", documents.Path()};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  ChildProcess chess(arguments, c.environment, documents.File("console.txt"));
  ASSERT_TRUE(chess.Started());
  int status = -2;
  ASSERT_TRUE(chess.WaitForExit(120, status));
  const std::string console = documents.Read("console.txt");
  EXPECT_EQ(status, c.status) << console;
  EXPECT_NE(("\n" + console).find("\n" + std::string(c.said)), std::string::npos) << console;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ChessProgramTest,
    ::testing::Values(
        ProgramCase{"NoDisplay",
                    {},
                    kNoDisplay,
                    1,
                    "chess: needs a display for its window (neither DISPLAY nor WAYLAND_DISPLAY "
                    "is set); without one, take pictures with the shot tool\n"},
        ProgramCase{"OnlyADriverThatShowsNothing",
                    {},
                    {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "dummy"}},
                    1,
                    "chess: needs a display for its window (SDL found only a video driver that "
                    "shows nothing); without one, take pictures with the shot tool\n"},
        ProgramCase{"HeadlessForAFewFrames",
                    {"--headless", "--frames", "3", "--timing"},
                    kNoDisplay,
                    0,
                    "timing: first frame presented "},
        ProgramCase{"NoFrames",
                    {"--headless", "--frames", "0"},
                    kNoDisplay,
                    2,
                    "chess: --frames needs a number of frames from 1 up\n"},
        ProgramCase{"AScriptThatCannotBeRead",
                    {"--headless", "--script", "/no such folder/touches.txt"},
                    kNoDisplay,
                    2,
                    "chess: cannot read the script /no such folder/touches.txt\n"},
        ProgramCase{"UnknownArgument",
                    {"--fullscreen"},
                    kNoDisplay,
                    2,
                    "chess: unknown argument \"--fullscreen\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
