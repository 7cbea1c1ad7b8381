// The sounds the resource generator synthesises: short 16-bit effects and a long music loop,
// each decoding with at most two channels, as the game's sound reader needs.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ExpectedResources.h"
#include "GeneratedResources.h"

namespace {

struct DecodedSound {
  bool opened = false;
  SF_INFO info{};
  std::vector<float> samples;  // interleaved

  double Seconds() const { return static_cast<double>(info.frames) / info.samplerate; }

  float Peak(size_t from, size_t to) const {
    float peak = 0.0f;
    for (size_t i = from; i < to && i < samples.size(); ++i) {
      peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
  }
};

DecodedSound Decode(const std::string& path) {
  DecodedSound sound;
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &sound.info);
  if (file == nullptr) {
    return sound;
  }
  sound.opened = true;
  sound.samples.resize(static_cast<size_t>(sound.info.frames) * sound.info.channels);
  const sf_count_t read = sf_readf_float(file, sound.samples.data(), sound.info.frames);
  sound.samples.resize(static_cast<size_t>(read) * sound.info.channels);
  sf_close(file);
  return sound;
}

}  // namespace

TEST(AssetgenSounds, EffectsAreShortSixteenBitSoundsThatEndInSilence) {
  GeneratedResources resources({"effects"});
  ASSERT_TRUE(resources.Succeeded());
  for (const std::string& name : kSoundEffects) {
    const DecodedSound sound = Decode(resources.Path(name));
    ASSERT_TRUE(sound.opened) << name;
    EXPECT_EQ(sound.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16) << name;
    EXPECT_GE(sound.info.channels, 1) << name;
    EXPECT_LE(sound.info.channels, 2) << name;
    EXPECT_GT(sound.Seconds(), 0.02) << name;
    EXPECT_LT(sound.Seconds(), 2.5) << name;
    // The sound budget refuses an effect of 1.5 MiB of samples or more.
    EXPECT_LT(sound.info.frames * sound.info.channels * 2, 1572864) << name;
    const float peak = sound.Peak(0, sound.samples.size());
    EXPECT_GT(peak, 0.3f) << name << " is too quiet";
    EXPECT_LT(peak, 0.99f) << name << " clips";
    // The last 5 milliseconds fade to nearly nothing, so the end does not click.
    const size_t tail = static_cast<size_t>(0.005 * sound.info.samplerate) * sound.info.channels;
    EXPECT_LT(sound.Peak(sound.samples.size() - tail, sound.samples.size()), 0.05f) << name;
  }
}

TEST(AssetgenSounds, MusicIsAStereoLoopOfAMinuteOrMore) {
  GeneratedResources resources({"music"});
  ASSERT_TRUE(resources.Succeeded());
  const DecodedSound music = Decode(resources.Path(kMusic));
  ASSERT_TRUE(music.opened);
  EXPECT_EQ(music.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_MPEG);
  EXPECT_GE(music.info.channels, 1);
  EXPECT_LE(music.info.channels, 2);
  EXPECT_GE(music.Seconds(), 60.0);
  const float peak = music.Peak(0, music.samples.size());
  EXPECT_GT(peak, 0.3f);
  EXPECT_LT(peak, 1.0f);
  // Music all the way through: every ten seconds hold something audible.
  const size_t stretch = static_cast<size_t>(10 * music.info.samplerate) * music.info.channels;
  for (size_t from = 0; from + stretch <= music.samples.size(); from += stretch) {
    EXPECT_GT(music.Peak(from, from + stretch), 0.05f) << "around second " << from / (stretch / 10);
  }
}
