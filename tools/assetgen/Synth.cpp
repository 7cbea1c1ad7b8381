/*
 * Synthesises mono sample buffers by adding into caller-made vectors. Silence sizes a buffer,
 * AddTone, AddGlide and AddNoiseBurst mix sounds into it at start times in seconds, and Normalise
 * scales the mix to a peak. Samples that would fall past the buffer's end are dropped, except that
 * AddTone can wrap them round to the start. Tones and glides end with a 4 ms linear fade so they
 * do not stop with a click.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "AudioFile.h"
#include "Noise.h"

namespace assetgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kFadeSeconds = 0.004f;

size_t StartIndex(double start) {
  // A negative start clamps to the first sample.
  return static_cast<size_t>(std::max(0.0, std::round(start * kSampleRate)));
}

}  // namespace

float NoteFrequency(int midiNote) {
  // Equal-tempered pitch from MIDI note 69 at 440 Hz: 81 gives 880 Hz and 60 about 261.6 Hz.
  return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

void AddTone(std::vector<float>& out, double start, float frequency, float amplitude, float length,
             const ToneShape& shape, bool wrap) {
  // Needed because wrapping takes the index modulo out.size().
  if (out.empty()) {
    return;
  }
  const size_t first = StartIndex(start);
  const size_t count = static_cast<size_t>(length * kSampleRate);
  const size_t fadeCount = static_cast<size_t>(kFadeSeconds * kSampleRate);
  const double dt = 1.0 / kSampleRate;
  for (size_t k = 0; k < shape.partials.size(); ++k) {
    const Partial& partial = shape.partials[k];
    const double hz = frequency * partial.multiple;
    if (hz >= kSampleRate * 0.45) {
      continue;  // would alias
    }
    // Higher partials die faster. With decay 0.45 and damping 1.2, partial 0 lasts 0.45 s and
    // partial 1 about 0.205 s.
    const double decay = shape.decay / (1.0 + shape.partialDamping * static_cast<double>(k));
    // The per-sample factor, chosen so that after t seconds the level has fallen by exp(-t /
    // decay).
    const double fall = std::exp(-dt / decay);
    double level = amplitude * partial.level;
    // The sine is kept as a rotating phasor: one complex multiplication a sample.
    double phaseCos = 1.0;
    double phaseSin = 0.0;
    double phase = 0.0;
    const double stepCos = std::cos(kTwoPi * hz * dt);
    const double stepSin = std::sin(kTwoPi * hz * dt);
    // A partial stops once it has fallen below anything a 16-bit sample can hold.
    const double audible = 1e-5;
    for (size_t i = 0; i < count && level > audible; ++i) {
      size_t index = first + i;
      if (index >= out.size()) {
        if (!wrap) {
          break;
        }
        index %= out.size();
      }
      const double t = static_cast<double>(i) * dt;
      double envelope = level;
      // The attack ramps linearly from 0, scaling the already decayed level.
      if (t < shape.attack) {
        envelope *= t / shape.attack;
      }
      // Over the last fadeCount samples the envelope falls linearly, down to 1 / fadeCount on the
      // final sample.
      if (i + fadeCount > count) {
        envelope *= static_cast<double>(count - i) / static_cast<double>(fadeCount);
      }
      double value = 0.0;
      // With vibrato the frequency changes every sample, so the phase is summed directly; the
      // phasor below only turns at a fixed step.
      if (shape.vibratoDepth > 0.0f) {
        phase += kTwoPi * hz * dt *
                 (1.0 + shape.vibratoDepth * std::sin(kTwoPi * shape.vibratoRate * t));
        value = std::sin(phase);
      } else {
        value = phaseSin;
        const double nextCos = phaseCos * stepCos - phaseSin * stepSin;
        phaseSin = phaseSin * stepCos + phaseCos * stepSin;
        phaseCos = nextCos;
      }
      out[index] += static_cast<float>(envelope * value);
      level *= fall;
    }
  }
}

void AddGlide(std::vector<float>& out, double start, float fromHz, float toHz, float amplitude,
              float length, float decay) {
  const size_t first = StartIndex(start);
  const size_t count = static_cast<size_t>(length * kSampleRate);
  const size_t fadeCount = static_cast<size_t>(kFadeSeconds * kSampleRate);
  double phase = 0.0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double progress = t / length;
    // The sweep is exponential, so halfway through 520 to 1250 Hz it sounds about 806 Hz, the
    // geometric mean.
    const double hz = fromHz * std::pow(static_cast<double>(toHz) / fromHz, progress);
    phase += kTwoPi * hz / kSampleRate;
    // A 3 ms linear rise keeps the glide from starting with a click.
    double envelope = amplitude * std::exp(-t / decay) * std::min(1.0, t / 0.003);
    if (i + fadeCount > count) {
      envelope *= static_cast<double>(count - i) / static_cast<double>(fadeCount);
    }
    out[first + i] += static_cast<float>(envelope * std::sin(phase));
  }
}

void AddNoiseBurst(std::vector<float>& out, double start, float amplitude, float decay,
                   float brightness, uint32_t seed) {
  const size_t first = StartIndex(start);
  // The burst lasts six decay times, by which point exp(-6), about 0.25 %, of the amplitude is
  // left.
  const size_t count = static_cast<size_t>(decay * 6.0f * kSampleRate);
  float smoothed = 0.0f;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float white = HashUnit(static_cast<int>(i), 0, seed) * 2.0f - 1.0f;
    // A one-pole low-pass filter: brightness 1 passes the noise unchanged, and smaller values
    // smooth it more.
    smoothed += (white - smoothed) * brightness;
    out[first + i] += amplitude * std::exp(-t / decay) * smoothed;
  }
}

void Normalise(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) {
    loudest = std::max(loudest, std::fabs(s));
  }
  // An all-silent buffer is left as it is, which avoids dividing by zero.
  if (loudest <= 0.0f) {
    return;
  }
  // The scale can raise a quiet mix as well as lower a loud one.
  const float scale = peak / loudest;
  for (float& s : samples) {
    s *= scale;
  }
}

std::vector<float> Silence(float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

}  // namespace assetgen
