#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/AudioFile.h"

// Plays one sound file in an endless loop on an OpenAL source of its own. A thread of its own
// decodes the file piece by piece and keeps the source's queue full, so the music never
// stutters while the main thread is busy (a long frame). Made on the thread whose
// OpenAL context is current; the music plays in that context.
class MusicStream {
 public:
  // Starts the file playing from its beginning; null (with a console line naming the file)
  // when it cannot be read or no OpenAL context is current.
  static std::unique_ptr<MusicStream> Start(const std::string& path, float gain);

  // Stops the thread and the source and frees them.
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  bool IsPlaying() const;
  // Frames handed to OpenAL since the start, counting every pass through the loop.
  std::uint64_t FramesStreamed() const { return m_framesStreamed.load(); }

  // The source's queue: this many buffers of this many frames each, refilled as each one
  // has been played.
  static constexpr int kBufferCount = 4;
  static constexpr int kFramesPerBuffer = 8192;

 private:
  MusicStream(SoundFile file, const SF_INFO& info, ALCcontext* context);
  bool CreateSourceAndBuffers(float gain);
  void Stream(std::stop_token stop);
  void RefillProcessedBuffers();
  // Decodes the next piece into `buffer`, going back to the start at the end of the file.
  // False when the file yields nothing even from its start.
  bool Fill(ALuint buffer);

  SoundFile m_file;
  int m_channels;
  int m_sampleRate;
  ALCcontext* m_context;
  ALuint m_source = 0;
  std::array<ALuint, kBufferCount> m_buffers{};
  std::vector<std::int16_t> m_pcm;  // one buffer's worth, reused for every piece
  std::atomic<std::uint64_t> m_framesStreamed = 0;
  std::mutex m_wakeMutex;
  std::condition_variable_any m_wake;
  std::jthread m_thread;  // last: stopped and joined before the members above go
};
