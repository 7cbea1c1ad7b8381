/*
 * Checks that MyGetOpenALAudioData turns sound files into OpenAL-ready data. Each test writes a
 * file into a temporary folder with the fixture helpers, decodes it, and compares the result's
 * format, sample rate, byte size and samples with what was written. Lossless files must match
 * exactly. MP3 files must match within an energy bound. A truncated MP3 must match what libsndfile
 * itself can read. Refused inputs must yield no value and print a message to standard output,
 * which the test captures.
 */
#include <AL/al.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <string>

#include "SoundFixtures.h"
#include "engine/AudioFile.h"
#include "platform/TemporaryFolder.h"

namespace {

using testing::HasSubstr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// One lossless file to write and read back: its name, its libsndfile container and sample
// encoding, channels, rate, and the OpenAL format expected from the loader.
struct LosslessCase {
  const char* file;
  int format;
  int channels;
  int sampleRate;
  ALenum alFormat;
};

// The 8-bit rows still expect 16-bit OpenAL formats, because the loader's samples are always
// checked as 16-bit, whatever the source depth.
const LosslessCase kLosslessCases[] = {
    {"mono16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, AL_FORMAT_MONO16},
    {"stereo16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, AL_FORMAT_STEREO16},
    {"mono8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000, AL_FORMAT_MONO16},
    {"stereo8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 11025, AL_FORMAT_STEREO16},
    {"mono16.aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 22050, AL_FORMAT_MONO16},
    {"stereo8.aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, 2, 48000, AL_FORMAT_STEREO16},
};

TEST(MyGetOpenALAudioData, LosslessFilesGiveTheirSamplesFormatAndRate) {
  const TemporaryFolder folder;
  for (const LosslessCase& test : kLosslessCases) {
    SCOPED_TRACE(test.file);
    const std::string path = folder.File(test.file);
    const auto written = WriteTestSignal(path, test.format, test.channels, test.sampleRate, 3001);

    const auto data = MyGetOpenALAudioData(path);

    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->format, test.alFormat);
    EXPECT_EQ(data->sampleRate, test.sampleRate);
    // Two bytes per sample per channel: a stereo file of 3001 frames gives 3001 * 2 * 2 = 12004
    // bytes.
    EXPECT_EQ(data->SizeInBytes(), 3001 * test.channels * 2);
    EXPECT_EQ(data->samples, written);
  }
}

// MP3 is lossy, so only the length, format and rate are compared exactly; the samples are compared
// by energy below.
TEST(MyGetOpenALAudioData, Mp3FilesDecodeToTheirLengthFormatAndRate) {
  const TemporaryFolder folder;
  for (const int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    const std::string path = folder.File("music" + std::to_string(channels) + ".mp3");
    const auto written = WriteTestSignal(path, kMp3, channels, 22050, 11025);

    const auto data = MyGetOpenALAudioData(path);

    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->format, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16);
    EXPECT_EQ(data->sampleRate, 22050);
    ASSERT_EQ(data->samples.size(), written.size());
    // Lossy, but the same wave: the signal's energy comes back, not noise or silence.
    double signal = 0.0;
    double error = 0.0;
    for (std::size_t i = 0; i < written.size(); ++i) {
      signal += double(written[i]) * written[i];
      error += double(data->samples[i] - written[i]) * (data->samples[i] - written[i]);
    }
    // The squared error must stay under 5% of the signal's energy. Silence would give an error
    // equal to the signal, and unrelated noise would give more, so both fail.
    EXPECT_LT(error, signal * 0.05);
  }
}

// Cutting the file in half leaves its header's frame count unchanged. The loader must size its
// buffer from the samples it actually decodes.
TEST(MyGetOpenALAudioData, ATruncatedFileYieldsWhatWasReadNotWhatItsHeaderClaims) {
  const TemporaryFolder folder;
  const std::string path = folder.File("cut.mp3");
  WriteTestSignal(path, kMp3, 1, 22050, 30000);
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  SF_INFO info{};
  // The file is opened only to read the frame count its header still claims.
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr);
  sf_close(file);
  const auto readable = DecodeWithLibsndfile(path);
  // The file is mono, so libsndfile's sample count equals its frame count and can be compared with
  // info.frames.
  ASSERT_LT(static_cast<sf_count_t>(readable.size()), info.frames);  // the header over-promises

  const auto data = MyGetOpenALAudioData(path);

  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->samples, readable);
  EXPECT_EQ(data->SizeInBytes(), static_cast<int>(readable.size() * 2));
}

// Four channels have no OpenAL mono or stereo format, so the loader must print this exact line and
// return nothing.
TEST(MyGetOpenALAudioData, MoreThanTwoChannelsAreRefused) {
  const TemporaryFolder folder;
  const std::string path = folder.File("quad.wav");
  WriteTestSignal(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4, 22050, 100);

  CaptureStdout();
  const auto data = MyGetOpenALAudioData(path);
  const std::string output = GetCapturedStdout();

  EXPECT_FALSE(data.has_value());
  EXPECT_EQ(output,
            "MyGetOpenALAudioData - Unsupported Format, channel count is greater than stereo\n");
}

// Four ways to fail: text with a sound extension, an empty file, a valid WAV with zero frames, and
// a path with no file. Each must print a message that names the function and the full path.
TEST(MyGetOpenALAudioData, UnreadableFilesYieldNothingAndNameTheFile) {
  const TemporaryFolder folder;
  WriteTextFile(folder.File("text.wav"), "this is no sound file, only text that claims to be one");
  WriteTextFile(folder.File("empty.aif"), "");
  WriteSoundFile(folder.File("silent.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, {});
  for (const char* name : {"text.wav", "empty.aif", "silent.wav", "missing.wav"}) {
    SCOPED_TRACE(name);
    const std::string path = folder.File(name);

    CaptureStdout();
    const auto data = MyGetOpenALAudioData(path);
    const std::string output = GetCapturedStdout();

    EXPECT_FALSE(data.has_value());
    EXPECT_THAT(output, HasSubstr("MyGetOpenALAudioData"));
    EXPECT_THAT(output, HasSubstr(path));
  }
}

}  // namespace
