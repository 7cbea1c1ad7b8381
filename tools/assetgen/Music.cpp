#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "AudioFile.h"
#include "Noise.h"
#include "SoundArt.h"
#include "Synth.h"

namespace assetgen {
namespace {

// A slow progression in A minor, two bars to a chord, at 72 beats a minute: twenty bars make
// a loop of 66.7 seconds.
constexpr double kBeat = 60.0 / 72.0;
constexpr double kBar = 4.0 * kBeat;
constexpr int kBarsPerChord = 2;

struct Chord {
  int bass;                  // MIDI note of the bass
  std::array<int, 4> tones;  // MIDI notes of the chord, low to high
};

constexpr Chord kProgression[] = {
    {45, {57, 60, 64, 67}},  // Am7
    {41, {53, 57, 60, 64}},  // Fmaj7
    {36, {55, 60, 64, 71}},  // Cmaj7
    {43, {55, 59, 62, 64}},  // G6
    {45, {57, 60, 64, 67}},  // Am7
    {41, {53, 57, 60, 64}},  // Fmaj7
    {38, {53, 57, 60, 62}},  // Dm7
    {43, {55, 59, 62, 67}},  // G
    {36, {55, 60, 64, 71}},  // Cmaj7
    {40, {52, 56, 59, 62}},  // E7, back to A minor
};
constexpr int kChordCount = sizeof kProgression / sizeof kProgression[0];
constexpr double kLoopSeconds = kChordCount * kBarsPerChord * kBar;

// Arpeggio steps through the chord (4 and 5 are its two lowest notes an octave up); -1 rests.
constexpr int kFirstBar[8] = {0, 1, 2, 3, 4, 3, 2, 1};
constexpr int kSecondBar[8] = {0, 2, 1, 3, 2, -1, 5, -1};

const ToneShape kPad{{{1.0f, 1.0f}, {2.0f, 0.12f}}, 1.4f, 12.0f, 0.5f};
const ToneShape kBass{{{1.0f, 1.0f}, {2.0f, 0.3f}, {3.0f, 0.05f}}, 0.02f, 1.6f, 1.0f};
const ToneShape kPluck{{{1.0f, 1.0f}, {2.0f, 0.35f}, {3.0f, 0.12f}}, 0.004f, 1.0f, 1.2f};
const ToneShape kChime{{{1.0f, 1.0f}, {2.0f, 0.2f}, {2.76f, 0.08f}}, 0.01f, 2.2f, 1.5f};

// A soft echo that carries over the loop's seam: run twice around, keep the second turn.
void AddEcho(std::vector<float>& channel, double delaySeconds, float feedback, float wet) {
  const size_t n = channel.size();
  const size_t delay = static_cast<size_t>(delaySeconds * kSampleRate);
  std::vector<float> echo(n, 0.0f);
  float smoothed = 0.0f;
  for (size_t i = 0; i < 2 * n; ++i) {
    const size_t here = i % n;
    const size_t back = (i + n - delay % n) % n;
    const float input = channel[back] + echo[back] * feedback;
    smoothed += (input - smoothed) * 0.35f;  // each repeat a little duller
    echo[here] = smoothed;
  }
  for (size_t i = 0; i < n; ++i) {
    channel[i] += echo[i] * wet;
  }
}

// The music being mixed: each voice is rendered once, into the bus of its place between the
// two channels; the buses are panned into the two channels at the end. All are one loop long.
class StereoMix {
 public:
  explicit StereoMix(size_t frames) : m_frames(frames) {}

  // Adds a tone placed between the channels (pan 0 left, 1 right).
  void AddPanned(double start, float hz, float amplitude, float length, const ToneShape& shape,
                 float pan) {
    std::vector<float>& bus = m_buses[pan];
    if (bus.empty()) {
      bus.assign(m_frames, 0.0f);
    }
    AddTone(bus, start, hz, amplitude, length, shape, true);
  }

  // Interleaved left and right samples.
  std::vector<float> Mixed() const {
    std::vector<float> left(m_frames, 0.0f);
    std::vector<float> right(m_frames, 0.0f);
    for (const auto& [pan, bus] : m_buses) {
      for (size_t i = 0; i < m_frames; ++i) {
        left[i] += bus[i] * (1.0f - pan);
        right[i] += bus[i] * pan;
      }
    }
    AddEcho(left, 0.37, 0.35f, 0.35f);
    AddEcho(right, 0.43, 0.35f, 0.35f);
    std::vector<float> interleaved(m_frames * 2);
    for (size_t i = 0; i < m_frames; ++i) {
      interleaved[2 * i] = left[i];
      interleaved[2 * i + 1] = right[i];
    }
    return interleaved;
  }

 private:
  size_t m_frames;
  std::map<float, std::vector<float>> m_buses;
};

void AddPadAndBass(StereoMix& mix, int chordIndex) {
  const Chord& chord = kProgression[chordIndex];
  const double start = chordIndex * kBarsPerChord * kBar;
  const float length = static_cast<float>(kBarsPerChord * kBar + 1.2);
  for (int note : chord.tones) {
    const float hz = NoteFrequency(note);
    mix.AddPanned(start, hz * 0.9988f, 0.045f, length, kPad, 0.3f);
    mix.AddPanned(start, hz * 1.0012f, 0.045f, length, kPad, 0.7f);
  }
  for (int bar = 0; bar < kBarsPerChord; ++bar) {
    mix.AddPanned(start + bar * kBar, NoteFrequency(chord.bass), 0.2f, static_cast<float>(kBar),
                  kBass, 0.5f);
  }
}

void AddArpeggio(StereoMix& mix, int chordIndex) {
  const Chord& chord = kProgression[chordIndex];
  const int notes[6] = {chord.tones[0], chord.tones[1],      chord.tones[2],
                        chord.tones[3], chord.tones[0] + 12, chord.tones[1] + 12};
  for (int bar = 0; bar < kBarsPerChord; ++bar) {
    const int* steps = bar == 0 ? kFirstBar : kSecondBar;
    for (int eighth = 0; eighth < 8; ++eighth) {
      if (steps[eighth] < 0) {
        continue;
      }
      const int barIndex = chordIndex * kBarsPerChord + bar;
      // A little life in the playing: the loudness varies from note to note.
      const float touch = 0.8f + 0.3f * HashUnit(barIndex, eighth, 5u);
      const double start = barIndex * kBar + eighth * kBeat * 0.5;
      const float pan = eighth % 2 == 0 ? 0.35f : 0.65f;
      mix.AddPanned(start, NoteFrequency(notes[steps[eighth]] + 12), 0.075f * touch, 2.4f, kPluck,
                    pan);
    }
  }
}

// Now and then a high chime on the chord's top note.
void AddChimes(StereoMix& mix, int chordIndex) {
  if (chordIndex % 2 != 1) {
    return;
  }
  const Chord& chord = kProgression[chordIndex];
  const double start = chordIndex * kBarsPerChord * kBar + 2.0 * kBeat;
  mix.AddPanned(start, NoteFrequency(chord.tones[3] + 24), 0.04f, 5.0f, kChime, 0.6f);
}

}  // namespace

void WriteMusic(const OutputFolder& out) {
  StereoMix mix(static_cast<size_t>(std::round(kLoopSeconds * kSampleRate)));
  for (int chord = 0; chord < kChordCount; ++chord) {
    AddPadAndBass(mix, chord);
    AddArpeggio(mix, chord);
    AddChimes(mix, chord);
  }
  std::vector<float> interleaved = mix.Mixed();
  Normalise(interleaved, 0.8f);
  out.Write("fon_game.mp3", [&](const std::string& path) { WriteMp3(path, interleaved); });
}

}  // namespace assetgen
