#include <functional>
#include <string>
#include <vector>

#include "AudioFile.h"
#include "SoundArt.h"
#include "Synth.h"

namespace assetgen {
namespace {

// Every effect runs on this long after its last tone has faded, so that it ends in silence.
constexpr float kTail = 0.03f;

// A bell-like struck tone: inharmonic upper partials that die away first.
const ToneShape kBell{
    {{1.0f, 1.0f}, {2.0f, 0.35f}, {2.76f, 0.18f}, {5.4f, 0.06f}}, 0.004f, 0.45f, 1.2f};
// A soft mallet on wood.
const ToneShape kMarimba{{{1.0f, 1.0f}, {3.93f, 0.25f}, {9.2f, 0.05f}}, 0.002f, 0.35f, 2.5f};

// A button press: a short, soft tick.
std::vector<float> Click() {
  std::vector<float> s = Silence(0.05f + kTail);
  AddNoiseBurst(s, 0.0, 0.6f, 0.0025f, 0.55f, 11u);
  AddTone(s, 0.0, 2300.0f, 0.35f, 0.04f, ToneShape{{{1.0f, 1.0f}}, 0.0005f, 0.006f, 0.0f});
  Normalise(s, 0.55f);
  return s;
}

// A wooden piece set down on a wooden board: low body resonances and a dry contact.
std::vector<float> Knock() {
  std::vector<float> s = Silence(0.2f + kTail);
  const ToneShape body{
      {{1.0f, 1.0f}, {2.23f, 0.6f}, {4.6f, 0.3f}, {8.7f, 0.12f}}, 0.0008f, 0.045f, 1.6f};
  AddTone(s, 0.0, 185.0f, 1.0f, 0.2f, body);
  AddNoiseBurst(s, 0.0, 0.5f, 0.003f, 0.35f, 23u);
  Normalise(s, 0.8f);
  return s;
}

// A win: a bright rising arpeggio ending on a held major chord.
std::vector<float> Win() {
  std::vector<float> s = Silence(1.6f + kTail);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    AddTone(s, 0.11 * i, NoteFrequency(notes[i]), 0.5f, 1.5f - 0.11f * i, kBell);
  }
  for (int note : {60, 64, 67}) {
    AddTone(s, 0.44, NoteFrequency(note), 0.25f, 1.15f,
            ToneShape{{{1.0f, 1.0f}, {2.0f, 0.2f}}, 0.03f, 0.6f, 1.0f});
  }
  Normalise(s, 0.8f);
  return s;
}

// A loss: a slow, soft falling minor phrase.
std::vector<float> Loose() {
  std::vector<float> s = Silence(1.7f + kTail);
  const ToneShape sad{
      {{1.0f, 1.0f}, {2.0f, 0.25f}, {3.0f, 0.08f}}, 0.02f, 0.5f, 1.0f, 0.004f, 5.0f};
  const int notes[] = {67, 63, 60};
  for (int i = 0; i < 3; ++i) {
    AddTone(s, 0.3 * i, NoteFrequency(notes[i]), 0.55f, 1.7f - 0.3f * i, sad);
  }
  AddTone(s, 0.6, NoteFrequency(48), 0.3f, 1.1f, sad);
  Normalise(s, 0.7f);
  return s;
}

// A draw: two calm tones a fourth apart, then both together.
std::vector<float> Draw() {
  std::vector<float> s = Silence(1.2f + kTail);
  AddTone(s, 0.0, NoteFrequency(74), 0.45f, 1.2f, kMarimba);
  AddTone(s, 0.22, NoteFrequency(69), 0.45f, 0.98f, kMarimba);
  AddTone(s, 0.44, NoteFrequency(74), 0.3f, 0.76f, kMarimba);
  AddTone(s, 0.44, NoteFrequency(69), 0.3f, 0.76f, kMarimba);
  Normalise(s, 0.7f);
  return s;
}

// A refused move: two short low buzzes.
std::vector<float> Error() {
  std::vector<float> s = Silence(0.36f + kTail);
  const ToneShape buzz{
      {{1.0f, 1.0f}, {3.0f, 0.33f}, {5.0f, 0.2f}, {7.0f, 0.14f}}, 0.004f, 0.25f, 0.3f};
  AddTone(s, 0.0, 150.0f, 0.6f, 0.11f, buzz);
  AddTone(s, 0.16, 142.0f, 0.6f, 0.15f, buzz);
  Normalise(s, 0.55f);  // a buzz sounds loud for its peak
  return s;
}

// Check: a clear two-note warning chime.
std::vector<float> Check() {
  std::vector<float> s = Silence(0.75f + kTail);
  AddTone(s, 0.0, NoteFrequency(83), 0.5f, 0.75f, kBell);
  AddTone(s, 0.09, NoteFrequency(88), 0.5f, 0.66f, kBell);
  Normalise(s, 0.75f);
  return s;
}

// The promotion choice opens: a quick rising shimmer.
std::vector<float> Select() {
  std::vector<float> s = Silence(0.4f + kTail);
  AddGlide(s, 0.0, 520.0f, 1250.0f, 0.5f, 0.18f, 0.2f);
  AddTone(s, 0.12, NoteFrequency(88), 0.35f, 0.28f, kBell);
  Normalise(s, 0.65f);
  return s;
}

struct Effect {
  const char* file;
  std::function<std::vector<float>()> synthesise;
};

}  // namespace

void WriteSoundEffects(const OutputFolder& out) {
  const Effect effects[] = {
      {"click.wav", Click}, {"knock.wav", Knock}, {"win.wav", Win},     {"loose.wav", Loose},
      {"draw.wav", Draw},   {"error.wav", Error}, {"check.wav", Check}, {"select.wav", Select},
  };
  for (const Effect& effect : effects) {
    const std::vector<float> samples = effect.synthesise();
    out.Write(effect.file, [&](const std::string& path) { WriteWav16(path, samples); });
  }
}

}  // namespace assetgen
