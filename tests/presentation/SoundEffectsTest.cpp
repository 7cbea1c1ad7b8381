/*
 * Exercises the sound-effect player on the fixture's loopback device. Each test writes its own
 * effect files into the resource folder, plays them by effect number or by name, and then checks
 * three things: SoundBudget's loaded count and total size, each OpenAL buffer's byte size, and the
 * rendered samples. Files are mono 16-bit, so a buffer of n frames holds 2n bytes, and each test
 * gives its files distinct lengths so the buffer size shows which file was loaded.
 */
#include <AL/al.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SoundFixtures.h"
#include "SoundLibraryFixture.h"
#include "engine/Sound.h"
#include "engine/SoundLibrary.h"

namespace {

using Sound::SoundBudget;
using Sound::SoundInstance_IOS;
using testing::EndsWith;
using testing::HasSubstr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Mono 16-bit WAV, two bytes per frame in the loaded buffer.
constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
// Indexed by effect number: effect n is named kEffectNames[n], and index 0 is a placeholder.
const char* const kEffectNames[] = {"",     "click", "knock", "win",   "loose",
                                    "draw", "error", "check", "select"};

class SoundEffects : public SoundLibraryFixture {
 protected:
  // A mono 16-bit effect of `frames` frames at the loopback device's rate.
  std::vector<std::int16_t> WriteEffect(const std::string& fileName, int frames) {
    return WriteTestSignal(Resource(fileName), kWav16, 1, kLoopbackRate, frames);
  }
  // The sound of a name as the library holds it (made and loaded if it was not asked for).
  static SoundInstance_IOS& Sound(const std::string& name) {
    return *g_soundLibrary.GetSound(name);
  }
  static int BufferBytes(const SoundInstance_IOS& sound) {
    ALint bytes = 0;
    // AL_SIZE is the buffer's size in bytes, which for these mono 16-bit files is twice the frame
    // count.
    alGetBufferi(sound.Buffer(), AL_SIZE, &bytes);
    return bytes;
  }
};

TEST_F(SoundEffects, EachEffectPlaysItsOwnFileWhenMusicAndSoundFXAreBothOn) {
  // Lengths run from 1100 frames (click) to 1800 frames (select), so knock, effect 2, must leave a
  // buffer of 2400 bytes.
  for (int effect = 1; effect <= 8; ++effect) {
    WriteEffect(std::string(kEffectNames[effect]) + ".wav", 1000 + 100 * effect);
  }

  for (int effect = 1; effect <= 8; ++effect) {
    SCOPED_TRACE(kEffectNames[effect]);
    PlaySound(effect);

    // Only this effect was loaded, and its buffer holds its own file.
    EXPECT_EQ(SoundBudget::LoadedCount(), static_cast<std::size_t>(effect));
    SoundInstance_IOS& sound = Sound(kEffectNames[effect]);
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_EQ(BufferBytes(sound), (1000 + 100 * effect) * 2);
  }
}

TEST_F(SoundEffects, NothingPlaysWithASettingOffOrANumberOutsideOneToEight) {
  for (int effect = 1; effect <= 8; ++effect) {
    WriteEffect(std::string(kEffectNames[effect]) + ".wav", 1000);
  }
  // Files named for the out-of-range numbers exist too, so silence there does not depend on a file
  // being missing.
  WriteEffect("0.wav", 1000);
  WriteEffect("9.wav", 1000);
  struct Case {
    bool music;
    bool soundFX;
    std::vector<int> effects;
  };
  // Music off, effects off, both off, and both on but with numbers outside one to eight.
  const Case cases[] = {
      {false, true, {1, 2, 3, 4, 5, 6, 7, 8}},
      {true, false, {1, 2, 3, 4, 5, 6, 7, 8}},
      {false, false, {1, 8}},
      {true, true, {0, 9, -1}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message()
                 << "music " << test.music << ", sound effects " << test.soundFX);
    g_music = test.music;
    // These globals stay set across cases, and TearDown puts both back to true.
    g_soundFX = test.soundFX;
    for (const int effect : test.effects) {
      PlaySound(effect);
    }
    EXPECT_EQ(SoundBudget::LoadedCount(), 0u);
    EXPECT_TRUE(IsSilent(Render(500)));
  }
}

TEST_F(SoundEffects, APlayingEffectIsHeardAsItsFileAndRestartsWhenPlayedAgain) {
  const auto knock = WriteEffect("knock.wav", 2000);
  WriteEffect("check.wav", 2000);

  PlaySound(kSoundKnock);
  const std::vector<float> heard = Render(2000);

  // The source sits straight ahead, so both speakers carry the file at one gain.
  const float gain = heard[2 * 10] / (knock[10] / 32768.0f);
  EXPECT_GT(gain, 0.1f);
  for (int frame = 0; frame < 2000; ++frame) {
    // ASSERT stops at the first differing frame instead of reporting up to 2000 failures.
    ASSERT_EQ(heard[2 * frame], heard[2 * frame + 1]) << frame;
    ASSERT_NEAR(heard[2 * frame], gain * knock[frame] / 32768.0f, 1e-5) << frame;
  }

  PlaySound(kSoundKnock);
  const std::vector<float> firstHalf = Render(1000);
  PlaySound(kSoundKnock);
  // The second restart must reproduce the first 1000 frames exactly, so playing again rewinds to
  // the start.
  EXPECT_EQ(Render(1000), firstHalf);

  PlaySound(kSoundCheck);
  // Another effect gets its own source and leaves the first one playing.
  EXPECT_TRUE(Sound("knock").IsPlaying());
  EXPECT_TRUE(Sound("check").IsPlaying());
}

TEST_F(SoundEffects, TheFileIsTheFirstOfWavMp3AifAndTheBareName) {
  // Each file has its own length, so the buffer's size tells which one was loaded.
  struct Case {
    std::vector<std::string> extensions;
    std::string chosen;
  };
  const Case cases[] = {
      {{".mp3"}, ".mp3"},
      {{".mp3", ".wav"}, ".wav"},
      {{".aif", ".mp3"}, ".mp3"},
      {{"", ".aif"}, ".aif"},
      {{""}, ""},
      {{"", ".wav", ".aif"}, ".wav"},
  };
  int number = 0;
  for (const Case& test : cases) {
    // Each case has a fresh name, so a sound the library already loaded in an earlier case is
    // never reused.
    const std::string name = "probe" + std::to_string(number++);
    SCOPED_TRACE(name + test.chosen);
    int chosenFrames = 0;
    for (std::size_t i = 0; i < test.extensions.size(); ++i) {
      const std::string& extension = test.extensions[i];
      // Lengths are multiples of 1152, the samples in one MPEG Layer III frame: 2304, 3456 and
      // then 4608 frames. For {".mp3", ".wav"} the WAV has 3456 frames, so 6912 bytes are
      // expected.
      const int frames = 1152 * static_cast<int>(i + 2);
      // The bare name is written as a 16-bit WAV, like ".wav" itself.
      const int format = extension == ".mp3"   ? kMp3
                         : extension == ".aif" ? SF_FORMAT_AIFF | SF_FORMAT_PCM_16
                                               : kWav16;
      WriteTestSignal(Resource(name + extension), format, 1, kLoopbackRate, frames);
      if (extension == test.chosen) {
        chosenFrames = frames;
      }
    }

    PlaySoundNamed(name, false, 1.0f);

    EXPECT_TRUE(Sound(name).IsPlaying());
    EXPECT_EQ(BufferBytes(Sound(name)), chosenFrames * 2);
  }
}

TEST_F(SoundEffects, AMissingFileIsReportedOnceAndNeverPlays) {
  CaptureStdout();
  for (int play = 0; play < 3; ++play) {
    PlaySound(kSoundKnock);
  }
  const std::string output = GetCapturedStdout();

  // Three plays but one message, matched with its trailing space and newline.
  EXPECT_EQ(CountOccurrences(output, "error - no file sound !!!! knock \n"), 1);
  EXPECT_FALSE(Sound("knock").IsPlaying());
  // Play on a sound with no data returns 0.
  EXPECT_EQ(Sound("knock").Play(false), 0);
  EXPECT_EQ(SoundBudget::LoadedCount(), 0u);
  EXPECT_TRUE(IsSilent(Render(500)));
}

TEST_F(SoundEffects, AFileThatCannotBeDecodedIsReportedOnceAndNeverReadAgain) {
  WriteTextFile(Resource("knock.wav"), "not a sound, only some text in a file named like one");
  // Two different failures: text under a sound's name, and a four-channel WAV that libsndfile
  // decodes but the player must still refuse.
  WriteTestSignal(Resource("check.wav"), kWav16, 4, kLoopbackRate, 500);
  for (const SoundEffect effect : {kSoundKnock, kSoundCheck}) {
    SCOPED_TRACE(effect);
    const std::string name = kEffectNames[effect];

    CaptureStdout();
    PlaySound(effect);
    const std::string firstPlay = GetCapturedStdout();
    CaptureStdout();
    PlaySound(effect);
    PlaySound(effect);
    const std::string laterPlays = GetCapturedStdout();

    EXPECT_EQ(CountOccurrences(firstPlay, "error loading sound: "), 1);
    EXPECT_THAT(firstPlay, HasSubstr(" - " + name + "\n"));
    // Later plays neither print the error again nor reach the reader, whose name would otherwise
    // appear in the output.
    EXPECT_THAT(laterPlays, testing::Not(HasSubstr("error loading sound: ")));
    EXPECT_THAT(laterPlays, testing::Not(HasSubstr("MyGetOpenALAudioData")));
    EXPECT_FALSE(Sound(name).IsPlaying());
    EXPECT_EQ(Sound(name).Play(false), 0);
  }
  EXPECT_EQ(SoundBudget::LoadedCount(), 0u);
  EXPECT_TRUE(IsSilent(Render(500)));
}

TEST_F(SoundEffects, TheBudgetFreesTheOldestSoundsAndAFreedSoundComesBackWhenPlayed) {
  // Four sounds of 600 thousandths of a MiB: the fourth passes the 2000 of the budget, and
  // the two oldest go to bring the total under 1500.
  const int frames = 600 * 1024 * 1024 / 1000 / 2 + 1;
  const std::vector<std::string> names = {"first", "second", "third", "fourth"};
  for (const std::string& name : names) {
    WriteEffect(name + ".wav", frames);
    PlaySoundNamed(name, false, 1.0f);
  }

  // A buffer name of 0 marks a sound whose data were freed.
  EXPECT_EQ(Sound("first").Buffer(), 0u);
  EXPECT_EQ(Sound("second").Buffer(), 0u);
  EXPECT_FALSE(Sound("first").IsPlaying());
  EXPECT_TRUE(Sound("third").IsPlaying());
  EXPECT_TRUE(Sound("fourth").IsPlaying());
  EXPECT_EQ(SoundBudget::LoadedCount(), 2u);
  EXPECT_NEAR(SoundBudget::TotalSize(), 1200.0f, 0.1f);

  PlaySoundNamed("first", false, 1.0f);

  EXPECT_TRUE(Sound("first").IsPlaying());
  EXPECT_EQ(BufferBytes(Sound("first")), frames * 2);
  EXPECT_EQ(SoundBudget::LoadedCount(), 3u);
  // Reloading "first" brings the total to 1800, under the 2000 limit, so nothing else is evicted.
  EXPECT_NEAR(SoundBudget::TotalSize(), 1800.0f, 0.1f);
}

TEST_F(SoundEffects, ReleasedDataGoBackToTheBudgetAndComeBackAtTheNextPlay) {
  WriteEffect("click.wav", 50000);
  WriteEffect("knock.wav", 30000);
  PlaySound(kSoundClick);
  PlaySound(kSoundKnock);
  const float bothLoaded = SoundBudget::TotalSize();

  Sound("click").ReleaseData();

  EXPECT_EQ(Sound("click").Buffer(), 0u);
  EXPECT_TRUE(Sound("click").HasNoSource());
  // 50000 frames are 100000 bytes, which is 100000 × 1000 / 1048576, or about 95.37 thousandths of
  // a MiB.
  EXPECT_NEAR(SoundBudget::TotalSize(), bothLoaded - 100000 * 1000.0f / (1 << 20), 0.01f);
  // The name survives the release, so the next play can find the file and load it again.
  EXPECT_EQ(Sound("click").GetName(), "click");

  PlaySound(kSoundClick);
  EXPECT_TRUE(Sound("click").IsPlaying());
  EXPECT_NEAR(SoundBudget::TotalSize(), bothLoaded, 0.01f);
}

TEST_F(SoundEffects, ASoundOfOneAndAHalfMiBOrMoreNeverPlays) {
  // 1572864 bytes are exactly 1.5 × 1048576, so 786432 frames reach the limit and are refused,
  // while one frame fewer is accepted.
  const int limitFrames = 1572864 / 2;  // 1.5 MiB of 16-bit mono samples
  WriteEffect("huge.wav", limitFrames);
  WriteEffect("large.wav", limitFrames - 1);

  PlaySoundNamed("huge", false, 1.0f);
  // Played twice to show that a refused sound stays unloaded, so the one loaded sound is "large".
  PlaySoundNamed("huge", false, 1.0f);
  PlaySoundNamed("large", false, 1.0f);

  EXPECT_FALSE(Sound("huge").IsPlaying());
  EXPECT_EQ(Sound("huge").Buffer(), 0u);
  EXPECT_TRUE(Sound("large").IsPlaying());
  EXPECT_EQ(SoundBudget::LoadedCount(), 1u);
}

TEST_F(SoundEffects, AReplacementReceivesTheEffectsInsteadOfThePlayer) {
  WriteEffect("click.wav", 1000);
  std::vector<int> asked;
  ReplacePlaySound([&asked](int effect) { asked.push_back(effect); });
  PlaySound(kSoundClick);
  PlaySound(kSoundWin);
  // An empty replacement restores the normal player, which the final play checks.
  ReplacePlaySound({});

  EXPECT_EQ(asked, (std::vector<int>{kSoundClick, kSoundWin}));
  EXPECT_EQ(SoundBudget::LoadedCount(), 0u);

  PlaySound(kSoundClick);
  EXPECT_TRUE(Sound("click").IsPlaying());
}

TEST_F(SoundEffects, ShuttingDownFreesEverySoundAndLeavesTheGameSilent) {
  WriteEffect("click.wav", 1000);
  PlaySound(kSoundClick);
  ASSERT_EQ(SoundBudget::LoadedCount(), 1u);

  ShutdownSoundLib();
  // After shutdown PlaySound must neither reopen the library nor load anything.
  PlaySound(kSoundClick);

  EXPECT_FALSE(g_soundLibrary.IsOpen());
  EXPECT_EQ(SoundBudget::LoadedCount(), 0u);
  EXPECT_EQ(SoundBudget::TotalSize(), 0.0f);
}

}  // namespace
