#include "engine/MusicStream.h"

#include <AL/alext.h>

#include <chrono>
#include <cstdio>
#include <utility>

namespace {

// How long the streaming thread sleeps between looks at the queue; far shorter than the
// time one queue of buffers lasts.
constexpr std::chrono::milliseconds kRefillInterval(10);

// Makes a context current for the calling thread only, for as long as the object lives, so
// the music thread and the main thread never disturb each other's context. Without
// ALC_EXT_thread_local_context the process-wide current context serves.
class ScopedThreadContext {
 public:
  explicit ScopedThreadContext(ALCcontext* context) {
    if (Functions().set) {
      m_previous = Functions().get();
      Functions().set(context);
    }
  }
  ~ScopedThreadContext() {
    if (Functions().set) {
      Functions().set(m_previous);
    }
  }
  ScopedThreadContext(const ScopedThreadContext&) = delete;
  ScopedThreadContext& operator=(const ScopedThreadContext&) = delete;

 private:
  struct ThreadContextFunctions {
    PFNALCSETTHREADCONTEXTPROC set = nullptr;
    PFNALCGETTHREADCONTEXTPROC get = nullptr;
  };
  // Looked up at the first use, never while the program loads.
  static const ThreadContextFunctions& Functions() {
    static const ThreadContextFunctions functions = [] {
      ThreadContextFunctions found;
      found.get = reinterpret_cast<PFNALCGETTHREADCONTEXTPROC>(
          alcGetProcAddress(nullptr, "alcGetThreadContext"));
      if (found.get) {
        found.set = reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(
            alcGetProcAddress(nullptr, "alcSetThreadContext"));
      }
      return found;
    }();
    return functions;
  }

  ALCcontext* m_previous = nullptr;
};

}  // namespace

std::unique_ptr<MusicStream> MusicStream::Start(const std::string& path, float gain) {
  ALCcontext* context = alcGetCurrentContext();
  if (!context) {
    std::printf("music: no sound device, %s stays silent\n", path.c_str());
    return nullptr;
  }
  SF_INFO info;
  SoundFile file = OpenSoundFile(path, info, "music");
  if (!file) {
    return nullptr;
  }
  std::unique_ptr<MusicStream> stream(new MusicStream(std::move(file), info, context));
  if (!stream->CreateSourceAndBuffers(gain)) {
    std::printf("music: cannot play %s\n", path.c_str());
    return nullptr;
  }
  stream->m_thread =
      std::jthread([raw = stream.get()](std::stop_token stop) { raw->Stream(stop); });
  return stream;
}

MusicStream::MusicStream(SoundFile file, const SF_INFO& info, ALCcontext* context)
    : m_file(std::move(file)),
      m_channels(info.channels),
      m_sampleRate(info.samplerate),
      m_context(context),
      m_pcm(static_cast<std::size_t>(kFramesPerBuffer * info.channels)) {}

MusicStream::~MusicStream() {
  if (m_thread.joinable()) {
    m_thread.request_stop();
    m_thread.join();
  }
  const ScopedThreadContext current(m_context);
  if (m_source != 0) {
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    alDeleteSources(1, &m_source);
  }
  alDeleteBuffers(kBufferCount, m_buffers.data());
  alGetError();
}

bool MusicStream::CreateSourceAndBuffers(float gain) {
  const ScopedThreadContext current(m_context);
  alGetError();
  alGenBuffers(kBufferCount, m_buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    m_buffers.fill(0);
    return false;
  }
  alGenSources(1, &m_source);
  if (alGetError() != AL_NO_ERROR) {
    m_source = 0;
    return false;
  }
  // The music is not placed in the room: it sits on the listener, and a stereo track goes
  // to the speakers as it is.
  alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(m_source, AL_GAIN, gain);
  if (m_channels == 2 && alIsExtensionPresent("AL_SOFT_direct_channels")) {
    alSourcei(m_source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  }
  for (const ALuint buffer : m_buffers) {
    if (!Fill(buffer)) {
      return false;
    }
    alSourceQueueBuffers(m_source, 1, &buffer);
  }
  alSourcePlay(m_source);
  return alGetError() == AL_NO_ERROR;
}

void MusicStream::Stream(std::stop_token stop) {
  const ScopedThreadContext current(m_context);
  std::unique_lock lock(m_wakeMutex);
  while (!stop.stop_requested()) {
    RefillProcessedBuffers();
    m_wake.wait_for(lock, stop, kRefillInterval, [] { return false; });
  }
}

void MusicStream::RefillProcessedBuffers() {
  ALint processed = 0;
  alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(m_source, 1, &buffer);
    if (!Fill(buffer)) {
      return;
    }
    alSourceQueueBuffers(m_source, 1, &buffer);
  }
  // A source that ran dry (the thread was starved) stops; start it again on what is queued.
  ALint state = AL_STOPPED;
  ALint queued = 0;
  alGetSourcei(m_source, AL_SOURCE_STATE, &state);
  alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
  if (state != AL_PLAYING && queued > 0) {
    alSourcePlay(m_source);
  }
}

bool MusicStream::Fill(ALuint buffer) {
  sf_count_t frames = 0;
  bool rewound = false;
  while (frames < kFramesPerBuffer) {
    const sf_count_t read =
        sf_readf_short(m_file.get(), m_pcm.data() + frames * m_channels, kFramesPerBuffer - frames);
    if (read > 0) {
      frames += read;
      rewound = false;
      continue;
    }
    if (rewound || sf_seek(m_file.get(), 0, SEEK_SET) != 0) {
      break;  // nothing to play even from the start
    }
    rewound = true;
  }
  if (frames == 0) {
    return false;
  }
  alBufferData(buffer, OpenALFormat16(m_channels), m_pcm.data(),
               static_cast<ALsizei>(frames * m_channels * sizeof(std::int16_t)), m_sampleRate);
  m_framesStreamed += static_cast<std::uint64_t>(frames);
  return true;
}

bool MusicStream::IsPlaying() const {
  const ScopedThreadContext current(m_context);
  ALint state = AL_STOPPED;
  alGetSourcei(m_source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}
