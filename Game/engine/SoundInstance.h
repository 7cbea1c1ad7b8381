#pragma once

#include <string>

namespace Sound {

// What a loaded sound offers, whatever plays it.
class SoundInstance {
 public:
  virtual ~SoundInstance() = default;

  virtual void SetPitch(double pitch) = 0;
  // 1 when the sound started playing, else 0.
  virtual int Play(bool loop) = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() = 0;
  virtual bool HasNoSource() = 0;
  virtual void SetVolume(double gain) = 0;
  // 1.0 when the sound has no source, else 0.0.
  virtual double GetProgress() = 0;
  virtual void DeleteSource() = 0;
  // Gives the sound's data back to the budget; the next play loads it again.
  virtual void ReleaseData() = 0;
  virtual const std::string& GetName() = 0;
};

}  // namespace Sound
