#include "engine/SoundLibrary.h"

#include <cassert>
#include <cstdio>

#include "engine/Music.h"
#include "platform/AudioSession.h"

Sound::SoundLibrary g_soundLibrary;

namespace Sound {

SoundLibrary::~SoundLibrary() {
  // The sounds need the budget's list and the context: both may be gone by now.
  assert(!IsOpen() && "ShutdownSoundLib must run before the program ends");
}

bool SoundLibrary::Open(ALCdevice* device, const ALCint* contextAttributes) {
  Close();
  if (device) {
    SetAudioSessionCategory(AudioSessionCategory::kAmbient);
    m_context = alcCreateContext(device, contextAttributes);
    if (m_context && alcMakeContextCurrent(m_context)) {
      m_device = device;
      std::printf("init sound lib\n");
      return true;
    }
    if (m_context) {
      alcDestroyContext(m_context);
      m_context = nullptr;
    }
    alcCloseDevice(device);
  }
  std::printf("ERROR init soun lib !!!\n");
  return false;
}

void SoundLibrary::Close() {
  // The music plays in our context; one started while the library was closed is silent
  // and stops too, so that the next start plays it.
  StopMusic();
  if (!IsOpen()) {
    return;
  }
  m_sounds.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(m_context);
  m_context = nullptr;
  alcCloseDevice(m_device);
  m_device = nullptr;
}

SoundInstance_IOS* SoundLibrary::GetSound(const std::string& name) {
  if (!IsOpen()) {
    return nullptr;
  }
  const auto [entry, made] = m_sounds.try_emplace(name);
  SoundInstance_IOS& sound = entry->second;
  if (made) {
    sound.LoadSoundFile(name);
    sound.EnsureLoaded();
  }
  return &sound;
}

}  // namespace Sound

void InitSoundLib() {
  g_soundLibrary.Open(alcOpenDevice(nullptr));
}

void ShutdownSoundLib() {
  g_soundLibrary.Close();
}
