#include "engine/AudioFile.h"

#include <AL/al.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/SafeFiles.h"

namespace {

// Frames decoded per read: files are read in pieces so that a header claiming an absurd
// length never makes us allocate for it up front.
constexpr sf_count_t kFramesPerRead = 16384;

// OpenAL takes the size of a buffer as a signed 32-bit count of bytes.
constexpr sf_count_t kMaxSamples = INT_MAX / static_cast<sf_count_t>(sizeof(std::int16_t));

}  // namespace

SoundFile OpenSoundFile(const std::string& path, SF_INFO& info, const char* caller) {
  info = SF_INFO{};
  if (!IsRegularFile(path)) {
    std::printf("%s: %s is no readable sound file\n", caller, path.c_str());
    return nullptr;
  }
  SoundFile file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    std::printf("%s: sf_open FAILED, Error = %d (%s): %s\n", caller, sf_error(nullptr),
                sf_strerror(nullptr), path.c_str());
    return nullptr;
  }
  if (info.channels > 2) {
    std::printf("%s - Unsupported Format, channel count is greater than stereo\n", caller);
    return nullptr;
  }
  return file;
}

int OpenALFormat16(int channels) {
  return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

std::optional<AudioData> MyGetOpenALAudioData(const std::string& path) {
  const char* caller = "MyGetOpenALAudioData";
  SF_INFO info;
  const SoundFile file = OpenSoundFile(path, info, caller);
  if (!file) {
    return std::nullopt;
  }
  const sf_count_t channels = info.channels;
  AudioData data;
  data.samples.reserve(static_cast<std::size_t>(std::clamp<sf_count_t>(
      info.frames * channels, 0, std::min(kMaxSamples, kFramesPerRead * channels * 64))));
  // What was read counts, not what the header promised: a short file yields its samples
  // and no more.
  for (;;) {
    const std::size_t done = data.samples.size();
    if (static_cast<sf_count_t>(done) + kFramesPerRead * channels > kMaxSamples) {
      std::printf("%s: %s is too long for one sound buffer\n", caller, path.c_str());
      return std::nullopt;
    }
    data.samples.resize(done + static_cast<std::size_t>(kFramesPerRead * channels));
    const sf_count_t frames =
        sf_readf_short(file.get(), data.samples.data() + done, kFramesPerRead);
    data.samples.resize(done +
                        static_cast<std::size_t>(std::max<sf_count_t>(frames, 0) * channels));
    if (frames < kFramesPerRead) {
      break;
    }
  }
  if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
    std::printf("%s: sf_readf_short FAILED, Error = %d (%s): %s\n", caller, sf_error(file.get()),
                sf_strerror(file.get()), path.c_str());
    return std::nullopt;
  }
  if (data.samples.empty()) {
    std::printf("%s: no samples in %s\n", caller, path.c_str());
    return std::nullopt;
  }
  data.format = OpenALFormat16(info.channels);
  data.sampleRate = info.samplerate;
  return data;
}
