#pragma once

#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A whole sound file as interleaved 16-bit PCM, ready for an OpenAL buffer.
struct AudioData {
  std::vector<std::int16_t> samples;
  int format = 0;  // AL_FORMAT_MONO16 or AL_FORMAT_STEREO16
  int sampleRate = 0;

  int SizeInBytes() const { return static_cast<int>(samples.size() * sizeof(std::int16_t)); }
};

// Reads a sound file of any format libsndfile knows (WAV, AIFF, MP3, ...) into 16-bit PCM.
// Every failing step prints its line naming the file and yields nothing; so do files with
// more than two channels, without samples, or too long for one OpenAL buffer.
std::optional<AudioData> MyGetOpenALAudioData(const std::string& path);

struct SoundFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, SoundFileCloser>;

// Opens a sound file for reading and checks that OpenAL can play its channels. On failure
// prints a line that begins with `caller` and names the file, and yields null.
SoundFile OpenSoundFile(const std::string& path, SF_INFO& info, const char* caller);

// The OpenAL format of 16-bit samples with this many channels (one or two).
int OpenALFormat16(int channels);
