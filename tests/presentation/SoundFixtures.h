#pragma once

#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

// Sound files that the audio tests write for themselves with libsndfile.

// A recognisable signal: each channel its own wave, every value a multiple of 256 so that
// 8-bit files keep it exactly.
std::vector<std::int16_t> TestSignal(int channels, int frames);

// Writes interleaved samples in `format` (SF_FORMAT_WAV | SF_FORMAT_PCM_16 and so on). MP3
// is written from floats: libsndfile hands LAME garbage when given shorts.
void WriteSoundFile(const std::string& path, int format, int channels, int sampleRate,
                    const std::vector<std::int16_t>& samples);

// Writes TestSignal(channels, frames) and returns it.
std::vector<std::int16_t> WriteTestSignal(const std::string& path, int format, int channels,
                                          int sampleRate, int frames);

// Decodes a file the plain libsndfile way: the reference for what a reader should deliver.
std::vector<std::int16_t> DecodeWithLibsndfile(const std::string& path);

void WriteTextFile(const std::string& path, const std::string& text);

constexpr int kMp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
