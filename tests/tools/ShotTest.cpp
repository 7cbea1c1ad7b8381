#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/DocumentsFolderLock.h"
#include "platform/TemporaryFolder.h"

namespace {

// The screenshot tool sits in the build folder, beside the resource folder.
std::string ShotProgram() {
  const char* resources = std::getenv("CHESS_RESOURCES");
  return resources == nullptr ? "" : (std::filesystem::path(resources).parent_path() / "shot");
}

// Runs the tool with `arguments`, its output into a file of the folder; the exit status.
int RunShot(const TemporaryFolder& folder, const std::string& arguments) {
  const std::string command =
      ShotProgram() + " " + arguments + " >" + folder.File("output.txt") + " 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

struct Picture {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<std::uint8_t> rgba;
};

bool ReadPicture(const std::string& path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  picture.width = image.width;
  picture.height = image.height;
  return png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
}

class ShotTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(std::filesystem::exists(ShotProgram())) << ShotProgram(); }
  TemporaryFolder folder;
};

TEST_F(ShotTest, WritesTheChosenFramesAtTheDevicePixelSize) {
  std::ofstream(folder.File("touches.txt")) << "# a tap and a drag\n2 tap 384 512\n3 down 5 5 "
                                               "points\n4 move 50 60 points\n4 up 50 60 points\n";
  ASSERT_EQ(
      0, RunShot(folder, "--documents " + folder.Path() + " --device iphone5 --frames 4 --script " +
                             folder.File("touches.txt") + " --shot 1:" + folder.File("first.png") +
                             " --shot 4:" + folder.File("last.png")))
      << ReadFile(folder.File("output.txt"));
  for (const char* name : {"first.png", "last.png"}) {
    Picture picture;
    ASSERT_TRUE(ReadPicture(folder.File(name), picture)) << name;
    EXPECT_EQ(640u, picture.width);
    EXPECT_EQ(1136u, picture.height);
    // The game starts as the shell starts it: the main menu's background, not the cleared
    // canvas, from the first frame on.
    EXPECT_NE((std::vector<std::uint8_t>{0, 0, 0, 255}),
              std::vector<std::uint8_t>(picture.rgba.begin(), picture.rgba.begin() + 4));
  }
}

TEST_F(ShotTest, TheSameScriptGivesTheSamePicturesHoweverLongFramesTake) {
  // The links panel caught halfway open: its height follows the game's time.
  std::ofstream(folder.File("touches.txt")) << "2 down 674 72\n3 up 674 72\n";
  for (const char* name : {"first.png", "second.png"}) {
    ASSERT_EQ(0,
              RunShot(folder, "--documents " + folder.Path() + " --frames 12 --script " +
                                  folder.File("touches.txt") + " --shot 12:" + folder.File(name)))
        << ReadFile(folder.File("output.txt"));
  }
  Picture first;
  Picture second;
  ASSERT_TRUE(ReadPicture(folder.File("first.png"), first));
  ASSERT_TRUE(ReadPicture(folder.File("second.png"), second));
  EXPECT_TRUE(first.rgba == second.rgba);
}

// A press and release before one frame are a quick click, which the desktop window hands to
// the game over two frames; the main menu's widgets only click when they saw themselves held.
TEST_F(ShotTest, ATapPressesWidgetsAsAPressAndReleaseOverTwoFramesDo) {
  const struct {
    const char* name;
    const char* script;
  } scripts[] = {
      {"untouched.png", ""},
      {"tap.png", "2 tap 99 83\n"},
      {"same-frame.png", "2 down 99 83\n2 up 99 83\n"},
      {"two-frames.png", "2 down 99 83\n3 up 99 83\n"},
  };
  for (const auto& run : scripts) {
    std::ofstream(folder.File("touches.txt")) << run.script;
    ASSERT_EQ(
        0, RunShot(folder, "--documents " + folder.Path() + " --frames 40 --script " +
                               folder.File("touches.txt") + " --shot 40:" + folder.File(run.name)))
        << ReadFile(folder.File("output.txt"));
  }
  Picture untouched;
  ASSERT_TRUE(ReadPicture(folder.File("untouched.png"), untouched));
  Picture held;
  ASSERT_TRUE(ReadPicture(folder.File("two-frames.png"), held));
  EXPECT_FALSE(untouched.rgba == held.rgba) << "the information panel opens";
  for (const char* name : {"tap.png", "same-frame.png"}) {
    Picture picture;
    ASSERT_TRUE(ReadPicture(folder.File(name), picture)) << name;
    EXPECT_TRUE(held.rgba == picture.rgba) << name;
  }
}

// A tap presses and releases before one frame, as a quick click in the window does; the
// release waits a frame, so a button sees itself held and clicks as under a slower finger.
TEST_F(ShotTest, ATapPressesAButtonAsAPressAndAReleaseAFrameApartDo) {
  const std::string playButton = " 387 343\n";
  std::ofstream(folder.File("tap.txt")) << "2 tap" << playButton;
  std::ofstream(folder.File("press.txt")) << "2 down" << playButton << "3 up" << playButton;
  std::ofstream(folder.File("none.txt")) << "# no touch\n";
  for (const char* name : {"tap", "press", "none"}) {
    const std::string script = folder.File(std::string(name) + ".txt");
    ASSERT_EQ(0, RunShot(folder, "--documents " + folder.Path() + " --frames 8 --script " + script +
                                     " --shot 8:" + folder.File(std::string(name) + ".png")))
        << ReadFile(folder.File("output.txt"));
  }
  Picture tap;
  Picture press;
  Picture none;
  ASSERT_TRUE(ReadPicture(folder.File("tap.png"), tap));
  ASSERT_TRUE(ReadPicture(folder.File("press.png"), press));
  ASSERT_TRUE(ReadPicture(folder.File("none.png"), none));
  EXPECT_FALSE(press.rgba == none.rgba) << "Play leads away from the main menu";
  EXPECT_TRUE(tap.rgba == press.rgba);
}

TEST_F(ShotTest, StartsOnTheParametersScreenWhenAsked) {
  ASSERT_EQ(0, RunShot(folder, "--documents " + folder.Path() +
                                   " --params --frames 2 --shot 2:" + folder.File("params.png")))
      << ReadFile(folder.File("output.txt"));
  Picture picture;
  ASSERT_TRUE(ReadPicture(folder.File("params.png"), picture));
  // The parameters screen has no background: its lower left corner stays cleared.
  const size_t lowerLeft = static_cast<size_t>(picture.height - 1) * picture.width * 4;
  EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 0, 255}),
            std::vector<std::uint8_t>(picture.rgba.begin() + lowerLeft,
                                      picture.rgba.begin() + lowerLeft + 4));
}

TEST_F(ShotTest, RefusesABadScriptNamingTheLine) {
  std::ofstream(folder.File("touches.txt")) << "1 down 5 5\n2 wiggle 5 5\n";
  EXPECT_EQ(2, RunShot(folder, "--script " + folder.File("touches.txt") +
                                   " --shot 1:" + folder.File("shot.png")));
  EXPECT_NE(std::string::npos, ReadFile(folder.File("output.txt")).find("line 2: the phase"));
  EXPECT_FALSE(std::filesystem::exists(folder.File("shot.png")));
}

TEST_F(ShotTest, RefusesShotsBeyondTheFramesAndMissingScripts) {
  EXPECT_EQ(2, RunShot(folder, "--frames 2 --shot 3:" + folder.File("shot.png")));
  EXPECT_EQ(2, RunShot(folder, "--script " + folder.File("none.txt") +
                                   " --shot 1:" + folder.File("shot.png")));
  EXPECT_EQ(2, RunShot(folder, "--device watch --shot 1:" + folder.File("shot.png")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("shot.png")));
}

TEST_F(ShotTest, FailsWhenAShotCannotBeWritten) {
  EXPECT_EQ(1, RunShot(folder, "--documents " + folder.Path() +
                                   " --shot 1:" + folder.File("missing/shot.png")));
  EXPECT_NE(std::string::npos, ReadFile(folder.File("output.txt")).find("missing/shot.png"));
}

// The game that the tool starts would read and save the folder of a game that plays.
TEST_F(ShotTest, TakesNoPicturesOnAFolderInUseByAGame) {
  const DocumentsFolderLock game(folder.Path());
  ASSERT_EQ(game.Result(), DocumentsFolderLock::Outcome::kHeld);
  EXPECT_EQ(
      1, RunShot(folder, "--documents " + folder.Path() + " --shot 1:" + folder.File("shot.png")));
  EXPECT_EQ(ReadFile(folder.File("output.txt")),
            "shot: a game is already running with the documents folder " + folder.Path() +
                " (process " + std::to_string(getpid()) + "); no pictures are taken\n");
  EXPECT_FALSE(std::filesystem::exists(folder.File("shot.png")));
}

// A shot named after a link replaces neither the link nor what it points to.
TEST_F(ShotTest, WritesNoShotOverALink) {
  std::ofstream(folder.File("kept.txt")) << "kept";
  std::filesystem::create_symlink(folder.File("kept.txt"), folder.File("shot.png"));
  EXPECT_EQ(
      1, RunShot(folder, "--documents " + folder.Path() + " --shot 1:" + folder.File("shot.png")));
  EXPECT_NE(std::string::npos, ReadFile(folder.File("output.txt")).find("not a regular file"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("shot.png")));
  EXPECT_EQ("kept", ReadFile(folder.File("kept.txt")));
}

}  // namespace
