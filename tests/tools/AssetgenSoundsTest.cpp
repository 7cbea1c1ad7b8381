// The sounds the resource generator synthesises, read by the game's own sound reader: short
// 16-bit effects and a long music loop, each with at most two channels.

#include <AL/al.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "ExpectedResources.h"
#include "GeneratedResources.h"
#include "engine/AudioFile.h"
#include "engine/SoundFiles.h"
#include "platform/Folders.h"

namespace {

int ChannelsOf(const AudioData& sound) {
  return sound.format == AL_FORMAT_STEREO16 ? 2 : 1;
}

double SecondsOf(const AudioData& sound) {
  return static_cast<double>(sound.samples.size()) / ChannelsOf(sound) / sound.sampleRate;
}

// The loudest sample from `from` to `to` (sample indices), 0..1.
double PeakOf(const AudioData& sound, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to && i < sound.samples.size(); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(sound.samples[i])));
  }
  return peak / 32768.0;
}

// The game's resource folder pointed at the generated one while it lasts.
class ResourceFolderScope {
 public:
  explicit ResourceFolderScope(const std::string& folder) { SetResourceFolder(folder); }
  ~ResourceFolderScope() { SetResourceFolder(""); }
  ResourceFolderScope(const ResourceFolderScope&) = delete;
  ResourceFolderScope& operator=(const ResourceFolderScope&) = delete;
};

}  // namespace

TEST(AssetgenSounds, EffectsAreShortSoundsThatEndInSilence) {
  GeneratedResources resources({"effects"});
  ASSERT_TRUE(resources.Succeeded());
  const ResourceFolderScope scope(resources.Root());
  for (const std::string& name : kSoundEffects) {
    // The game looks for a WAV file first.
    EXPECT_EQ(FindSoundFile(name), name + ".wav");
    const std::optional<AudioData> sound = MyGetOpenALAudioData(resources.Path(name + ".wav"));
    ASSERT_TRUE(sound.has_value()) << name;
    EXPECT_GT(SecondsOf(*sound), 0.02) << name;
    EXPECT_LT(SecondsOf(*sound), 2.5) << name;
    // The sound budget refuses an effect of 1.5 MiB of samples or more.
    EXPECT_LT(sound->SizeInBytes(), 1572864) << name;
    const double peak = PeakOf(*sound, 0, sound->samples.size());
    EXPECT_GT(peak, 0.3) << name << " is too quiet";
    EXPECT_LT(peak, 0.99) << name << " clips";
    // The last 5 milliseconds fade to nearly nothing, so the end does not click.
    const size_t tail = static_cast<size_t>(0.005 * sound->sampleRate) * ChannelsOf(*sound);
    EXPECT_LT(PeakOf(*sound, sound->samples.size() - tail, sound->samples.size()), 0.05) << name;
  }
}

TEST(AssetgenSounds, MusicIsALoopOfAMinuteOrMore) {
  GeneratedResources resources({"music"});
  ASSERT_TRUE(resources.Succeeded());
  const ResourceFolderScope scope(resources.Root());
  EXPECT_EQ(FindSoundFile("fon_game"), std::string(kMusic));
  const std::optional<AudioData> music = MyGetOpenALAudioData(resources.Path(kMusic));
  ASSERT_TRUE(music.has_value());
  EXPECT_GE(SecondsOf(*music), 60.0);
  const double peak = PeakOf(*music, 0, music->samples.size());
  EXPECT_GT(peak, 0.3);
  EXPECT_LT(peak, 0.99);
  // Music all the way through: every ten seconds hold something audible.
  const size_t stretch = static_cast<size_t>(10 * music->sampleRate) * ChannelsOf(*music);
  for (size_t from = 0; from + stretch <= music->samples.size(); from += stretch) {
    EXPECT_GT(PeakOf(*music, from, from + stretch), 0.05) << "from sample " << from;
  }
}
