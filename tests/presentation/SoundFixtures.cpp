/*
 * Writes and reads sound files with libsndfile for the audio tests. TestSignal builds an
 * interleaved 16-bit signal, WriteSoundFile stores samples in a given format, and WriteTestSignal
 * chains the two and returns the samples so a test can compare them with what it hears.
 * DecodeWithLibsndfile reads a file back in fixed pieces as a reference decoding. WriteTextFile
 * produces files that have a sound's name but not its content.
 */
#include "SoundFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

std::vector<std::int16_t> TestSignal(int channels, int frames) {
  std::vector<std::int16_t> samples;
  samples.reserve(static_cast<std::size_t>(channels * frames));
  for (int frame = 0; frame < frames; ++frame) {
    for (int channel = 0; channel < channels; ++channel) {
      // Channel c has a period of 40 + 13c frames and an amplitude of 40 − 10c steps. Channel 0 at
      // frame 10 is lround(sin(pi/2) × 40) = 40, stored as 10240.
      const double phase = 2.0 * std::numbers::pi * frame / (40.0 + 13.0 * channel);
      const long level = std::lround(std::sin(phase) * (40 - 10 * channel));
      // With |level| at most 40, the largest value, 10240, fits comfortably in int16.
      samples.push_back(static_cast<std::int16_t>(level * 256));
    }
  }
  return samples;
}

void WriteSoundFile(const std::string& path, int format, int channels, int sampleRate,
                    const std::vector<std::int16_t>& samples) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // ASSERT returns from this void function early. With a null handle, sf_strerror reports the
  // error from the failed open.
  ASSERT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
  // The samples are interleaved, so the frame count is the sample count divided by the channel
  // count.
  const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
  sf_count_t written = 0;
  if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) {
    std::vector<float> floats(samples.begin(), samples.end());
    for (float& sample : floats) {
      // Dividing by 32768 maps the shorts into [-1, 1).
      sample /= 32768.0f;
    }
    written = sf_writef_float(file, floats.data(), frames);
  } else {
    written = sf_writef_short(file, samples.data(), frames);
  }
  sf_close(file);
  // The file is closed before the count is checked, so a short write still leaves no handle open.
  ASSERT_EQ(written, frames) << path;
}

std::vector<std::int16_t> WriteTestSignal(const std::string& path, int format, int channels,
                                          int sampleRate, int frames) {
  std::vector<std::int16_t> samples = TestSignal(channels, frames);
  WriteSoundFile(path, format, channels, sampleRate, samples);
  return samples;
}

std::vector<std::int16_t> DecodeWithLibsndfile(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  // EXPECT rather than ASSERT because the function returns a value, so a failed open gives an
  // empty result.
  EXPECT_NE(file, nullptr) << path;
  if (!file) {
    return {};
  }
  std::vector<std::int16_t> samples;
  std::vector<std::int16_t> piece(4096 * static_cast<std::size_t>(info.channels));
  sf_count_t frames = 0;
  while ((frames = sf_readf_short(file, piece.data(), 4096)) > 0) {
    // Only the frames actually read are kept, since the last piece is usually shorter than 4096.
    samples.insert(samples.end(), piece.begin(), piece.begin() + frames * info.channels);
  }
  sf_close(file);
  return samples;
}

void WriteTextFile(const std::string& path, const std::string& text) {
  // Binary mode writes the text's bytes unchanged.
  std::ofstream(path, std::ios::binary) << text;
}
