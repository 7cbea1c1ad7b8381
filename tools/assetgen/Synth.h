#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// Building blocks of the synthesised sounds: mono sample buffers at kSampleRate.

// One partial of a tone: a multiple of the tone's frequency and its share of the level.
struct Partial {
  float multiple = 1.0f;
  float level = 1.0f;
};

// How a tone sounds: its partials, how fast it rises, and how it dies away.
struct ToneShape {
  std::vector<Partial> partials{{1.0f, 1.0f}};
  float attack = 0.005f;        // seconds to full level
  float decay = 0.5f;           // seconds for the level to fall to 1/e
  float partialDamping = 0.0f;  // partial k decays (1 + damping (k - 1)) times faster
  float vibratoDepth = 0.0f;    // relative frequency swing
  float vibratoRate = 5.0f;     // Hz
};

// The frequency of a MIDI note number (69 is A4, 440 Hz).
float NoteFrequency(int midiNote);

// Adds a tone starting at `start` seconds, lasting `length` seconds (then faded out over a
// few milliseconds). With `wrap` the tone's end runs on at the start of the buffer, so the
// buffer loops without a seam.
void AddTone(std::vector<float>& out, double start, float frequency, float amplitude, float length,
             const ToneShape& shape, bool wrap = false);

// Adds a sine that glides from `fromHz` to `toHz` over `length` seconds, decaying with
// `decay` seconds.
void AddGlide(std::vector<float>& out, double start, float fromHz, float toHz, float amplitude,
              float length, float decay);

// Adds a burst of noise smoothed by a one-pole low-pass; `brightness` 0..1 (1 is raw noise).
void AddNoiseBurst(std::vector<float>& out, double start, float amplitude, float decay,
                   float brightness, uint32_t seed);

// Scales the samples so that the loudest reaches `peak`.
void Normalise(std::vector<float>& samples, float peak);

// Silent samples for `seconds`.
std::vector<float> Silence(float seconds);

}  // namespace assetgen
