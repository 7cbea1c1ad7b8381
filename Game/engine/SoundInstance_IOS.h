#pragma once

#include <AL/al.h>

#include <string>

#include "engine/CMemoryLimiter.h"
#include "engine/SoundInstance.h"

struct AudioData;

namespace Sound {

class SoundInstance_IOS;
// Sounds share 2 MiB of decoded samples, in thousandths of a MiB; past it the oldest
// loaded are freed down to 1.5 MiB, and a sound of 1.5 MiB or more is never kept.
using SoundBudget = CMemoryLimiter<SoundInstance_IOS, 2000, 500>;

// A sound on OpenAL: its samples in one buffer, played on one source of its own that is
// made at the first play and kept. Its buffer counts against the sound budget, which may
// free it; the next play loads it again from its file. Needs a current OpenAL context.
class SoundInstance_IOS : public SoundInstance, public SoundBudget {
 public:
  SoundInstance_IOS() = default;
  ~SoundInstance_IOS() override;

  void SetPitch(double pitch) override;
  int Play(bool loop) override;
  void Stop() override;
  bool IsPlaying() override;
  bool HasNoSource() override { return m_source == 0; }
  void SetVolume(double gain) override;
  double GetProgress() override { return m_source == 0 ? 1.0 : 0.0; }
  void DeleteSource() override;
  void ReleaseData() override { Unload(this); }
  const std::string& GetName() override { return m_name; }

  // Loads the sound of `name` from the resource folder, trying ".wav", ".mp3", ".aif" and
  // the bare name. A sound that has its buffer keeps it. The name is kept only on success,
  // so a sound that failed never reads its file again.
  bool LoadSoundFile(const std::string& name);
  // Makes the sound's source on its buffer; false (with a console line) without a buffer.
  bool CreateSource();

  // The OpenAL buffer; 0 when the sound holds no samples.
  ALuint Buffer() const { return m_buffer; }

 protected:
  void FreeResource() override;
  int LoadResource() override;
  float GetResourceSize() override;

 private:
  bool FillBuffer(const AudioData& data, const std::string& name);

  ALuint m_buffer = 0;
  ALuint m_source = 0;
  std::string m_name;
  float m_gain = 1.0f;
  float m_pitch = 1.0f;
  int m_dataBytes = 0;
};

}  // namespace Sound
