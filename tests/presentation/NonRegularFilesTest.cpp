#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/AudioFile.h"
#include "engine/CFont.h"
#include "engine/ImageLib.h"
#include "engine/SoundFiles.h"
#include "engine/SpriteLayout.h"
#include "platform/Folders.h"
#include "platform/TemporaryFolder.h"

namespace {

// Every resource reader meets a folder and a named pipe where its file should be: each must
// answer as for a missing file, without waiting for a writer to the pipe.
class NonRegularFilesTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { SetResourceFolder(resources.Path()); }
  void TearDown() override { SetResourceFolder(""); }

  // Puts a folder or a named pipe, as the parameter says, at `name` in the resource folder.
  std::string Place(const std::string& name) {
    const std::string path = resources.File(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (GetParam()) {
      std::filesystem::create_directory(path);
    } else {
      EXPECT_EQ(0, mkfifo(path.c_str(), 0600)) << path;
    }
    return path;
  }

  TemporaryFolder resources;
};

TEST_P(NonRegularFilesTest, PicturesAreNotDecoded) {
  EXPECT_EQ(nullptr, ImageLib::ReadPng(Place("a.png")));
  EXPECT_EQ(nullptr, ImageLib::ReadJpeg(Place("b.jpg")));
  EXPECT_EQ(nullptr, ImageLib::ReadGif(Place("c.gif")));
}

TEST_P(NonRegularFilesTest, ALayoutFallsBackToTheCentredOne) {
  const SpriteLayout layout = ReadSpriteLayout(Place("shiftCenter.xml"), "en");
  EXPECT_FALSE(layout.hasSecondImage);
  EXPECT_EQ(0.0f, layout.firstShift.x);
  EXPECT_EQ(0.0f, layout.firstShift.y);
}

TEST_P(NonRegularFilesTest, SoundsAreNotFoundOrRead) {
  Place("move.wav");
  EXPECT_EQ("", FindSoundFile("move"));
  EXPECT_FALSE(MyGetOpenALAudioData(Place("music.mp3")).has_value());
}

TEST_P(NonRegularFilesTest, AFontIsNotLoaded) {
  Place("data/font/Test.ttf");
  const CFont font("data/font/Test.ttf", 20);
  EXPECT_FALSE(font.IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(FolderOrPipe, NonRegularFilesTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Folder" : "Pipe"; });

}  // namespace
