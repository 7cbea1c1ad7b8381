/*
 * Checks the game's background music. StartMusic, StopMusic and StartMusicIfAllowed drive the
 * player in g_musicPlayer, whose game stream refills a queue of buffers from fon_game.mp3 on its
 * own thread. The fixture's Render pulls interleaved stereo floats from the loopback device, and
 * IsTrack compares them with the same file decoded by libsndfile. The tests read and set the
 * globals g_musicStarted, g_music and g_isOtherMusicPlaying directly, and nothing plays unless
 * CreateMusicPlayer came first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "SoundFixtures.h"
#include "SoundLibraryFixture.h"
#include "engine/Music.h"
#include "engine/Sound.h"
#include "engine/SoundLibrary.h"
#include "platform/DeviceFacts.h"

namespace {

using testing::HasSubstr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class Music : public SoundLibraryFixture {
 protected:
  // Writes the game's track, stereo at the loopback device's rate, and returns its samples
  // as the game's decoder delivers them.
  std::vector<std::int16_t> WriteTrack(int frames) {
    WriteTestSignal(Resource("fon_game.mp3"), kMp3, 2, kLoopbackRate, frames);
    return DecodeWithLibsndfile(Resource("fon_game.mp3"));
  }

  // Null both when no player exists and when the player has no game stream, as after StopMusic or
  // when the file is missing.
  static MusicStream* Stream() { return g_musicPlayer ? g_musicPlayer->gamePlayer() : nullptr; }

  // Whether a rendering is the track from `startFrame` on, looping. A stereo track reaches
  // the speakers unchanged.
  static testing::AssertionResult IsTrack(const std::vector<float>& heard,
                                          const std::vector<std::int16_t>& track,
                                          std::size_t startFrame = 0) {
    // Samples are interleaved left then right. The index wraps modulo the track's frame count, so
    // with a 5000-frame track and startFrame 6000, heard frame 0 is compared with track frame
    // 1000. The track must hold at least one frame.
    const std::size_t trackFrames = track.size() / 2;
    for (std::size_t frame = 0; frame < heard.size() / 2; ++frame) {
      const std::size_t at = (startFrame + frame) % trackFrames;
      for (std::size_t channel = 0; channel < 2; ++channel) {
        // 16-bit samples become floats by dividing by 32768 and must match within 1e-6.
        const float expected = track[2 * at + channel] / 32768.0f;
        if (std::abs(heard[2 * frame + channel] - expected) > 1e-6f) {
          return testing::AssertionFailure()
                 << "frame " << frame << " channel " << channel << " is "
                 << heard[2 * frame + channel] << ", the track has " << expected;
        }
      }
    }
    return testing::AssertionSuccess();
  }
};

TEST_F(Music, StartsStopsAndRestartsFromItsBeginning) {
  const auto track = WriteTrack(20000);
  CreateMusicPlayer();

  StartMusic();
  ASSERT_TRUE(g_musicStarted);
  ASSERT_NE(Stream(), nullptr);
  EXPECT_TRUE(Stream()->IsPlaying());
  EXPECT_TRUE(IsTrack(Render(3000), track));
  // The second render continues at frame 3000, so the stream advances rather than restarting for
  // each render.
  EXPECT_TRUE(IsTrack(Render(3000), track, 3000));

  StopMusic();
  EXPECT_FALSE(g_musicStarted);
  EXPECT_FALSE(g_musicPlayer->musicPlayed());
  EXPECT_EQ(Stream(), nullptr);
  EXPECT_TRUE(IsSilent(Render(1000)));

  // Restarting after a stop plays from frame 0 again.
  StartMusic();
  EXPECT_TRUE(g_musicStarted);
  EXPECT_TRUE(IsTrack(Render(3000), track));
}

TEST_F(Music, IsNeverStartedTwice) {
  const auto track = WriteTrack(20000);
  CreateMusicPlayer();
  StartMusic();
  const MusicStream* first = Stream();
  Render(1000);

  // Neither a second StartMusic nor a new CreateMusicPlayer replaces the stream already playing.
  StartMusic();
  CreateMusicPlayer();
  StartMusic();

  EXPECT_EQ(Stream(), first);
  // One track, going on where it was: neither restarted nor doubled.
  EXPECT_TRUE(IsTrack(Render(3000), track, 1000));
}

TEST_F(Music, LoopsForEverOnItsOwnThread) {
  const auto track = WriteTrack(5000);
  CreateMusicPlayer();
  StartMusic();
  ASSERT_NE(Stream(), nullptr);

  // Far more than the queue holds: the thread must keep refilling it, going round the track.
  constexpr int kPiece = MusicStream::kFramesPerBuffer;
  std::uint64_t rendered = 0;
  // Renders three queue lengths in buffer-sized pieces. Before each piece it waits up to 10
  // seconds for the thread to have streamed all but one buffer beyond what was rendered, so a
  // render never outruns the refill.
  for (int piece = 0; piece < 3 * MusicStream::kBufferCount; ++piece) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Stream()->FramesStreamed() <
               rendered + (MusicStream::kBufferCount - 1) * std::uint64_t{kPiece} &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(IsTrack(Render(kPiece), track, rendered)) << "piece " << piece;
    rendered += kPiece;
  }
  EXPECT_TRUE(Stream()->IsPlaying());
}

TEST_F(Music, StartsOnlyWhenItsSettingIsOnAndNoOtherMusicPlayedAtLaunch) {
  WriteTrack(5000);
  struct Case {
    bool music;
    bool otherMusicPlaying;
    bool starts;
  };
  const Case cases[] = {
      {true, false, true},
      {false, false, false},
      {true, true, false},
      {false, true, false},
  };
  CreateMusicPlayer();
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message()
                 << "music " << test.music << ", other music " << test.otherMusicPlaying);
    // Each case sets both globals before asking. Only music on with no other music starts, and
    // StopMusic resets the state between cases.
    g_music = test.music;
    g_isOtherMusicPlaying = test.otherMusicPlaying;

    StartMusicIfAllowed();

    EXPECT_EQ(g_musicStarted, test.starts);
    EXPECT_EQ(Stream() != nullptr, test.starts);
    StopMusic();
  }
}

TEST_F(Music, WithoutAPlayerNothingStarts) {
  WriteTrack(5000);

  // CreateMusicPlayer was never called, so g_musicPlayer stays null and StartMusic does nothing.
  StartMusic();
  EXPECT_FALSE(g_musicStarted);
  StopMusic();
  EXPECT_FALSE(g_musicStarted);
  EXPECT_EQ(g_musicPlayer, nullptr);
}

TEST_F(Music, AMissingTrackLeavesTheGameSilentAndRunning) {
  CreateMusicPlayer();

  CaptureStdout();
  StartMusic();
  const std::string output = GetCapturedStdout();

  // The missing file's path appears on stdout, yet the started flag is set while no stream exists
  // and the output stays silent.
  EXPECT_THAT(output, HasSubstr(Resource("fon_game.mp3")));
  EXPECT_TRUE(g_musicStarted);
  EXPECT_EQ(Stream(), nullptr);
  EXPECT_TRUE(IsSilent(Render(1000)));
  StopMusic();
  EXPECT_FALSE(g_musicStarted);
}

TEST_F(Music, AMissingTrackIsReportedOnceHoweverOftenTheGameComesBack) {
  CreateMusicPlayer();
  CaptureStdout();
  for (int comeBack = 0; comeBack < 3; ++comeBack) {
    StartMusic();
    StopMusic();
  }
  const std::string output = GetCapturedStdout();
  // The path must appear only once across three start-stop cycles.
  const std::size_t first = output.find(Resource("fon_game.mp3"));
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(output.find(Resource("fon_game.mp3"), first + 1), std::string::npos) << output;
}

TEST_F(Music, ClosingTheSoundLibraryStopsIt) {
  WriteTrack(5000);
  CreateMusicPlayer();
  StartMusic();
  ASSERT_NE(Stream(), nullptr);

  // Shutting down the sound library also clears the started flag and drops the stream.
  ShutdownSoundLib();

  EXPECT_FALSE(g_musicStarted);
  EXPECT_EQ(Stream(), nullptr);
}

}  // namespace
