#pragma once

#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

// Writes mono samples (-1..1, clipped beyond) as a 16-bit PCM WAV file.
void WriteWav16(const std::string& path, const std::vector<float>& samples);

// Writes interleaved stereo samples (-1..1) as a constant-bit-rate MP3 file. Float frames:
// libsndfile's MP3 writer hands the encoder uninitialised memory when given 16-bit stereo.
void WriteMp3(const std::string& path, const std::vector<float>& interleavedStereo);

}  // namespace assetgen
