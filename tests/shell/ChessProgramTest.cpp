#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "XvfbSession.h"
#include "platform/DocumentsFolderLock.h"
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

// Runs the real `chess` beside the resource folder on `documents` with `arguments` added;
// its exit status, -2 when it did not end, and its console in `console`.
int RunChess(const TemporaryFolder& documents, const std::vector<std::string>& added,
             const std::map<std::string, std::string>& environment, std::string& console) {
  const char* resources = std::getenv("CHESS_RESOURCES");
  const std::filesystem::path folder = resources != nullptr ? resources : "";
  std::vector<std::string> arguments = {(folder.parent_path() / "chess").string(), "--resources",
                                        folder.string(), "--documents", documents.Path()};
  arguments.insert(arguments.end(), added.begin(), added.end());
  const TemporaryFolder output;
  ChildProcess chess(arguments, environment, output.File("console.txt"));
  int status = -2;
  if (!chess.WaitForExit(120, status)) {
    status = -2;
  }
  console = output.Read("console.txt");
  return status;
}

TEST_P(ChessProgramTest, AnswersWithItsStatusAndOneLine) {
  const ProgramCase& c = GetParam();
  ASSERT_NE(std::getenv("CHESS_RESOURCES"), nullptr);
  TemporaryFolder documents;
  std::string console;
  EXPECT_EQ(RunChess(documents, c.arguments, c.environment, console), c.status) << console;
  EXPECT_NE(("\n" + console).find("\n" + std::string(c.said)), std::string::npos) << console;
}

// Headless, a launch on the folder of a running game (here the test) ends at once: nothing
// was done of what it was asked, and nothing of the folder was touched.
TEST(ChessProgramOnAFolderInUse, AHeadlessLaunchEndsWithoutPlayingAndTouchesNothing) {
  ASSERT_NE(std::getenv("CHESS_RESOURCES"), nullptr);
  TemporaryFolder documents;
  const DocumentsFolderLock game(documents.Path());
  ASSERT_EQ(game.Result(), DocumentsFolderLock::Outcome::kHeld);
  std::string console;
  EXPECT_EQ(RunChess(documents, {"--headless", "--frames", "3"}, kNoDisplay, console), 1);
  EXPECT_EQ(console, "chess: a game is already running with the documents folder " +
                         documents.Path() + " (process " + std::to_string(getpid()) +
                         "); this headless run ends without playing\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(documents.Path()), {}), 1)
      << "only the lock file";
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
