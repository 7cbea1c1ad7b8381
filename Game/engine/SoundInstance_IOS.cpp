/*
 * Implements an OpenAL sound managed by a memory budget. LoadSoundFile finds the file and decodes
 * it with retries, and FillBuffer stores the samples in one buffer. CreateSource attaches a source
 * to that buffer at the first Play. The limiter base calls LoadResource, FreeResource and
 * GetResourceSize, so a freed buffer is reloaded by name when Play calls EnsureLoaded. Pitch and
 * gain are kept in members and applied on every play, since the source may not exist when they are
 * set.
 */
#include "engine/SoundInstance_IOS.h"

#include <cstdio>
#include <optional>

#include "engine/AudioFile.h"
#include "engine/Paths.h"
#include "engine/SoundFiles.h"

namespace Sound {

namespace {

// Decoding is tried this often: OpenAL may report an error left over from elsewhere.
constexpr int kLoadAttempts = 6;

// Converts bytes to the budget's unit of thousandths of a MiB: 1,048,576 bytes count as 1000.
constexpr float kThousandthsOfMiBPerByte = 1000.0f / (1024.0f * 1024.0f);

}  // namespace

SoundInstance_IOS::~SoundInstance_IOS() {
  Unload(this);
  FreeResource();
}

void SoundInstance_IOS::SetPitch(double pitch) {
  m_pitch = static_cast<float>(pitch);
  if (m_source != 0) {
    alSourcef(m_source, AL_PITCH, m_pitch);
  }
}

void SoundInstance_IOS::SetVolume(double gain) {
  m_gain = static_cast<float>(gain);
  if (m_source != 0) {
    alSourcef(m_source, AL_GAIN, m_gain);
  }
}

int SoundInstance_IOS::Play(bool loop) {
  // A sound the budget freed comes back from its file; one that cannot is caught below.
  EnsureLoaded();
  if (m_source == 0 && !CreateSource()) {
    std::printf("Error Play sound \n");
    return 0;
  }
  alSourcef(m_source, AL_PITCH, m_pitch);
  alSourcef(m_source, AL_GAIN, m_gain);
  alSourcePlay(m_source);
  // Every play sets looping afresh, so a play without loop after a looped one no longer repeats.
  alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  return 1;
}

void SoundInstance_IOS::Stop() {
  if (m_source != 0) {
    alSourceStop(m_source);
  }
}

bool SoundInstance_IOS::IsPlaying() {
  ALint state = AL_STOPPED;
  if (m_source != 0) {
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
  }
  return state == AL_PLAYING;
}

void SoundInstance_IOS::DeleteSource() {
  Stop();
  if (m_source != 0) {
    alDeleteSources(1, &m_source);
    m_source = 0;
  }
}

bool SoundInstance_IOS::LoadSoundFile(const std::string& name) {
  if (name.empty()) {
    return false;
  }
  const std::string fileName = FindSoundFile(name);
  if (fileName.empty()) {
    std::printf("error - no file sound !!!! %s \n", name.c_str());
    return false;
  }
  // Any existing source goes before a reload. A sound that still holds its buffer only records the
  // name and keeps its samples.
  DeleteSource();
  if (m_buffer != 0) {
    m_name = name;
    return true;
  }
  const std::string path = ResourcePath() + fileName;
  ALenum error = AL_NO_ERROR;
  // Every attempt decodes the file anew and then reads alGetError, which also clears the error. An
  // error left by other code therefore fails only one attempt.
  for (int attempt = 0; attempt < kLoadAttempts; ++attempt) {
    const std::optional<AudioData> data = MyGetOpenALAudioData(path);
    error = alGetError();
    if (error == AL_NO_ERROR && data) {
      return FillBuffer(*data, name);
    }
    std::printf("ept%i\n", attempt);
  }
  std::printf("%s%s - %s\n", "error loading sound: ", alGetString(error), name.c_str());
  return false;
}

bool SoundInstance_IOS::FillBuffer(const AudioData& data, const std::string& name) {
  alGenBuffers(1, &m_buffer);
  alBufferData(m_buffer, data.format, data.samples.data(), data.SizeInBytes(), data.sampleRate);
  const bool stored = alGetError() == AL_NO_ERROR;
  // On failure the generated buffer is freed and the byte count reset, so the sound stays without
  // samples and m_name is left unchanged.
  if (m_buffer == 0 || !alIsBuffer(m_buffer) || !stored) {
    std::printf("error buffer!!!!!\n");
    FreeResource();
    return false;
  }
  m_dataBytes = data.SizeInBytes();
  m_name = name;
  return true;
}

bool SoundInstance_IOS::CreateSource() {
  // Name 0 passes alIsBuffer as "no buffer", so a sound without samples is caught here.
  if (m_buffer == 0 || !alIsBuffer(m_buffer)) {
    std::printf("Nul Bufer! \n");
    return false;
  }
  // Clears any pending error so that the check after alGenSources sees only its own.
  alGetError();
  alGenSources(1, &m_source);
  if (alGetError() != AL_NO_ERROR) {
    m_source = 0;
    return false;
  }
  alSource3f(m_source, AL_POSITION, 0.0f, 25.0f, 0.0f);
  alSourcef(m_source, AL_REFERENCE_DISTANCE, 50.0f);
  alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_buffer));
  alSourcef(m_source, AL_CONE_OUTER_ANGLE, 5.0f);
  alSourcef(m_source, AL_PITCH, 1.0f);
  // The listener faces the sources (forward along y, cos 90 degrees in x) with z up.
  const ALfloat orientation[] = {6.1232343e-17f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
  alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
  alListenerfv(AL_ORIENTATION, orientation);
  return true;
}

void SoundInstance_IOS::FreeResource() {
  DeleteSource();
  if (m_buffer != 0) {
    alDeleteBuffers(1, &m_buffer);
    m_buffer = 0;
  }
  m_dataBytes = 0;
}

int SoundInstance_IOS::LoadResource() {
  // Reloads by the stored name. A sound whose first load failed has an empty name and gets 0 at
  // once.
  return LoadSoundFile(m_name) ? 1 : 0;
}

float SoundInstance_IOS::GetResourceSize() {
  // Example: 1,048,576 bytes of samples report 1000, half of the 2000 budget.
  return static_cast<float>(m_dataBytes) * kThousandthsOfMiBPerByte;
}

}  // namespace Sound
