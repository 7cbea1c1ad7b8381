#pragma once

#include <AL/alc.h>

#include <map>
#include <string>

#include "engine/SoundInstance_IOS.h"

namespace Sound {

// The OpenAL device and context of the game and every sound it has asked for, by name.
// Opened and closed explicitly (InitSoundLib, ShutdownSoundLib): a program that never opens
// it touches no audio device and stays silent.
class SoundLibrary {
 public:
  SoundLibrary() = default;
  ~SoundLibrary();
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  // Takes over `device` (closing what was open before), makes a context on it current with
  // `contextAttributes` and sets the audio session to ambient. Without a device, or when no
  // context can be made, prints "ERROR init soun lib !!!" and stays closed: silent.
  bool Open(ALCdevice* device, const ALCint* contextAttributes = nullptr);
  // Stops the music, destroys every sound, then the context and the device.
  void Close();
  bool IsOpen() const { return m_context != nullptr; }

  // The sound of `name`, loaded from its file at the first request and kept, also when the
  // load failed (so the file is not read again). Null while the library is closed.
  SoundInstance_IOS* GetSound(const std::string& name);

 private:
  ALCdevice* m_device = nullptr;
  ALCcontext* m_context = nullptr;
  std::map<std::string, SoundInstance_IOS> m_sounds;
};

}  // namespace Sound

extern Sound::SoundLibrary g_soundLibrary;

// Opens the default OpenAL device for the game; called once at start-up.
void InitSoundLib();
// Closes the sound library; called before main returns, while the sound budget and OpenAL
// are still there.
void ShutdownSoundLib();
