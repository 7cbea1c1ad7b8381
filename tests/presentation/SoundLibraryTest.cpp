/*
 * Covers the sound library's life cycle: calls made before InitSoundLib, a normal start on the
 * default device and its shutdown, and a failed open with no device. SetUp writes a one-second
 * mono click and a one-second stereo MP3 for the game music. Both SetUp and TearDown put the audio
 * session at kSoloAmbient, so a test that changes it cannot leak into the next one. TearDown also
 * shuts the library, drops the music player and clears the resource folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "SoundFixtures.h"
#include "engine/Music.h"
#include "engine/Sound.h"
#include "engine/SoundLibrary.h"
#include "platform/AudioSession.h"
#include "platform/Folders.h"
#include "platform/TemporaryFolder.h"

namespace {

using Sound::SoundBudget;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// A resource folder with the click and the music, the audio session at its default, and
// everything closed again afterwards.
class SoundLibraryStartUp : public testing::Test {
 protected:
  void SetUp() override {
    SetResourceFolder(m_folder.Path());
    // 22050 frames at 22050 Hz is one second. The click is a mono WAV and the music a stereo MP3.
    WriteTestSignal(m_folder.File("click.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 22050);
    WriteTestSignal(m_folder.File("fon_game.mp3"), kMp3, 2, 22050, 22050);
    SetAudioSessionCategory(AudioSessionCategory::kSoloAmbient);
  }
  void TearDown() override {
    ShutdownSoundLib();
    g_musicPlayer.reset();
    SetResourceFolder("");
    SetAudioSessionCategory(AudioSessionCategory::kSoloAmbient);
  }

 private:
  TemporaryFolder m_folder;
};

TEST_F(SoundLibraryStartUp, UntilItIsStartedNothingPlays) {
  // None of these may load or play anything while the library is closed. The player object is
  // still created, but without a game player.
  PlaySound(kSoundClick);
  CreateMusicPlayer();
  StartMusic();

  EXPECT_FALSE(g_soundLibrary.IsOpen());
  EXPECT_EQ(SoundBudget::LoadedCount(), 0u);
  EXPECT_EQ(g_musicPlayer->gamePlayer(), nullptr);
  EXPECT_EQ(CurrentAudioSessionCategory(), AudioSessionCategory::kSoloAmbient);
}

TEST_F(SoundLibraryStartUp, OpensTheDefaultDeviceAndMakesTheSessionAmbient) {
  // CTest runs every test with OpenAL Soft's null output, which needs no sound card.
  CaptureStdout();
  InitSoundLib();
  const std::string output = GetCapturedStdout();

  // Exactly one line of output is expected from a successful start.
  EXPECT_EQ(output, "init sound lib\n");
  EXPECT_TRUE(g_soundLibrary.IsOpen());
  EXPECT_EQ(CurrentAudioSessionCategory(), AudioSessionCategory::kAmbient);

  PlaySoundNamed("click", true, 1.0f);
  EXPECT_TRUE(g_soundLibrary.GetSound("click")->IsPlaying());
  CreateMusicPlayer();
  StartMusic();
  ASSERT_NE(g_musicPlayer->gamePlayer(), nullptr);
  EXPECT_TRUE(g_musicPlayer->gamePlayer()->IsPlaying());

  ShutdownSoundLib();
  EXPECT_FALSE(g_soundLibrary.IsOpen());
  // Shutdown must also clear g_musicStarted and empty the budget.
  EXPECT_FALSE(g_musicStarted);
  EXPECT_EQ(SoundBudget::LoadedCount(), 0u);
}

TEST_F(SoundLibraryStartUp, WithoutADeviceTheGameRunsSilently) {
  CaptureStdout();
  // Opening with a null device fails. Every call after it must still return without playing or
  // loading anything.
  const bool opened = g_soundLibrary.Open(nullptr);
  PlaySound(kSoundClick);
  PlaySoundNamed("click", false, 1.0f);
  CreateMusicPlayer();
  StartMusic();
  const std::string output = GetCapturedStdout();

  EXPECT_FALSE(opened);
  EXPECT_THAT(output, testing::StartsWith("ERROR init soun lib !!!\n"));
  EXPECT_FALSE(g_soundLibrary.IsOpen());
  EXPECT_EQ(SoundBudget::LoadedCount(), 0u);
  // StartMusic still sets g_musicStarted even though no game player exists.
  EXPECT_TRUE(g_musicStarted);
  EXPECT_EQ(g_musicPlayer->gamePlayer(), nullptr);
  EXPECT_EQ(CurrentAudioSessionCategory(), AudioSessionCategory::kSoloAmbient);
  // TearDown does not reset g_musicStarted, so the music is stopped here.
  StopMusic();
}

}  // namespace
