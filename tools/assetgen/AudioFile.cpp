/*
 * Writes synthesised sound to disk through libsndfile. SoundFileWriter opens the file at
 * kSampleRate with the given format and channel count, and turns open, write and close failures
 * into runtime_error naming the path. WriteWav16 converts float samples to mono 16-bit PCM, and
 * WriteMp3 writes interleaved stereo floats as MP3. Each writer calls Close itself so a failed
 * close is reported; the destructor only closes a handle still open after an exception.
 */
#include "AudioFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace assetgen {
namespace {

// Owns an open libsndfile handle.
class SoundFileWriter {
 public:
  SoundFileWriter(const std::string& path, int format, int channels) : m_path(path) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = channels;
    info.format = format;
    m_file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (m_file == nullptr) {
      // With no handle yet, sf_strerror(nullptr) reports why the last sf_open failed.
      throw std::runtime_error("cannot create " + path + ": " + sf_strerror(nullptr));
    }
  }
  ~SoundFileWriter() {
    if (m_file != nullptr) {
      sf_close(m_file);
    }
  }
  SoundFileWriter(const SoundFileWriter&) = delete;
  SoundFileWriter& operator=(const SoundFileWriter&) = delete;

  SNDFILE* Handle() const { return m_file; }

  void CheckWritten(sf_count_t written, sf_count_t expected) const {
    if (written != expected) {
      throw std::runtime_error("cannot write " + m_path + ": " + sf_strerror(m_file));
    }
  }

  void Close() {
    const int status = sf_close(m_file);
    // The handle is cleared before the status is checked, so the destructor never closes it a
    // second time, even when this throws.
    m_file = nullptr;
    if (status != 0) {
      throw std::runtime_error("cannot finish " + m_path);
    }
  }

 private:
  std::string m_path;
  SNDFILE* m_file = nullptr;
};

}  // namespace

void WriteWav16(const std::string& path, const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // Clamped, scaled by 32767 and rounded: 0.5 becomes 16384, -1 becomes -32767, and values
    // beyond ±1 saturate instead of wrapping.
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  }
  // Mono, so the frame count equals the sample count.
  SoundFileWriter file(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1);
  const auto frames = static_cast<sf_count_t>(pcm.size());
  file.CheckWritten(sf_writef_short(file.Handle(), pcm.data(), frames), frames);
  file.Close();
}

void WriteMp3(const std::string& path, const std::vector<float>& interleavedStereo) {
  SoundFileWriter file(path, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2);
  int mode = SF_BITRATE_MODE_CONSTANT;
  // Constant bitrate and a compression level of 0.6 on libsndfile's 0..1 scale are set before any
  // samples are written.
  sf_command(file.Handle(), SFC_SET_BITRATE_MODE, &mode, sizeof mode);
  double compression = 0.6;
  sf_command(file.Handle(), SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
  // A frame is one left-right pair: 88200 floats give 44100 frames.
  const auto frames = static_cast<sf_count_t>(interleavedStereo.size() / 2);
  file.CheckWritten(sf_writef_float(file.Handle(), interleavedStereo.data(), frames), frames);
  file.Close();
}

}  // namespace assetgen
