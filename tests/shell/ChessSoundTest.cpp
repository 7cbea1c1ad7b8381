#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "XvfbSession.h"
#include "platform/TemporaryFolder.h"

namespace {

// A sound file mixed down to one channel: at most `seconds` of it from `fromSeconds` on.
// Empty when the file cannot be read.
std::vector<float> ReadMono(const std::string& path, int& rate, double fromSeconds = 0.0,
                            double seconds = 1e9) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    return {};
  }
  rate = info.samplerate;
  sf_seek(file, static_cast<sf_count_t>(fromSeconds * rate), SEEK_SET);
  const auto wanted =
      static_cast<sf_count_t>(std::min(seconds * rate, static_cast<double>(info.frames)));
  std::vector<float> frames(static_cast<std::size_t>(wanted * info.channels));
  const sf_count_t read = sf_readf_float(file, frames.data(), wanted);
  sf_close(file);
  std::vector<float> mono(static_cast<std::size_t>(read));
  for (std::size_t i = 0; i < mono.size(); ++i) {
    for (int channel = 0; channel < info.channels; ++channel) {
      mono[i] += frames[i * info.channels + channel] / static_cast<float>(info.channels);
    }
  }
  return mono;
}

// Every two samples averaged into one: half the rate, a quarter of the work for a search.
std::vector<float> Halved(const std::vector<float>& signal) {
  std::vector<float> half(signal.size() / 2);
  for (std::size_t i = 0; i < half.size(); ++i) {
    half[i] = (signal[2 * i] + signal[2 * i + 1]) / 2;
  }
  return half;
}

struct Match {
  double correlation = 0;  // 1 where the signal is the pattern, scaled
  std::size_t at = 0;      // the sample where it starts in the signal
};

// Where `pattern` stands in `signal` most clearly, starting from `first` to `last`: the
// highest normalised correlation of the two, and its place.
Match BestMatch(const std::vector<float>& signal, const std::vector<float>& pattern,
                std::size_t first = 0, std::size_t last = SIZE_MAX) {
  Match best;
  if (pattern.empty() || signal.size() < pattern.size()) {
    return best;
  }
  last = std::min(last, signal.size() - pattern.size());
  double patternEnergy = 0;
  for (const float sample : pattern) {
    patternEnergy += static_cast<double>(sample) * sample;
  }
  for (std::size_t start = first; start <= last; ++start) {
    double product = 0;
    double windowEnergy = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      const double sample = signal[start + i];
      product += sample * pattern[i];
      windowEnergy += sample * sample;
    }
    // Silence matches nothing.
    if (windowEnergy < 1e-9 * static_cast<double>(pattern.size())) {
      continue;
    }
    const double correlation = product / std::sqrt(windowEnergy * patternEnergy);
    if (correlation > best.correlation) {
      best = {correlation, start};
    }
  }
  return best;
}

// Where the track starts in `heard`: found at half the rate, then to the sample.
std::size_t TrackStart(const std::vector<float>& heard, const std::vector<float>& piece,
                       std::size_t pieceOffset) {
  const std::size_t roughly = 2 * BestMatch(Halved(heard), Halved(piece)).at;
  const std::size_t exactly = BestMatch(heard, piece, roughly < 4 ? 0 : roughly - 4, roughly + 4).at;
  return exactly < pieceOffset ? 0 : exactly - pieceOffset;
}

// `heard` less the track playing from `start` on, at the gain that leaves the least.
std::vector<float> WithoutTrack(const std::vector<float>& heard, const std::vector<float>& track,
                                std::size_t start) {
  double product = 0;
  double energy = 0;
  for (std::size_t i = start; i < heard.size() && i - start < track.size(); ++i) {
    product += static_cast<double>(heard[i]) * track[i - start];
    energy += static_cast<double>(track[i - start]) * track[i - start];
  }
  const double gain = energy > 0 ? product / energy : 0;
  std::vector<float> rest = heard;
  for (std::size_t i = start; i < rest.size() && i - start < track.size(); ++i) {
    rest[i] -= static_cast<float>(gain * track[i - start]);
  }
  return rest;
}

// The real `chess`, headless, playing its sound into a wave file through OpenAL Soft's wave
// writer; a script of touches starts a game for two players and moves e2 to e4.
class ChessSoundTest : public ::testing::Test {
 protected:
  // Runs the game with the wave writer writing `waveFile`; its exit status.
  int Play(const std::string& waveFile) {
    const char* resources = std::getenv("CHESS_RESOURCES");
    EXPECT_NE(resources, nullptr);
    if (resources == nullptr) {
      return -2;
    }
    m_resources = resources;
    m_documents.Write("alsoft.conf", "[wave]\nfile = " + waveFile + "\n");
    // Play on the main menu, Player 2 and Play on the mode screen, then the pawn's drag: the
    // piece is put down (its effect) about a second and a half into the game.
    m_documents.Write("touches.txt",
                      "2 tap 387 343\n"
                      "20 tap 576 632\n"
                      "30 tap 384 228\n"
                      "60 down 428 319\n"
                      "62 move 428 400\n"
                      "64 move 428 490\n"
                      "66 up 428 490\n");
    ChildProcess chess(
        {(m_resources.parent_path() / "chess").string(), "--resources", m_resources.string(),
         "--documents", m_documents.Path(), "--headless", "--frames", "150", "--script",
         m_documents.File("touches.txt")},
        {{"ALSOFT_DRIVERS", "wave"},
         {"ALSOFT_CONF", m_documents.File("alsoft.conf")},
         {"DISPLAY", ""},
         {"WAYLAND_DISPLAY", ""}},
        m_documents.File("console.txt"));
    EXPECT_TRUE(chess.Started());
    int status = -2;
    EXPECT_TRUE(chess.WaitForExit(120, status)) << Console();
    return status;
  }

  std::string Console() const { return m_documents.Read("console.txt"); }
  std::string Resource(const std::string& name) const { return (m_resources / name).string(); }

  std::filesystem::path m_resources;
  TemporaryFolder m_documents;
};

TEST_F(ChessSoundTest, TheMenusMusicAndTheMovesEffectReachTheSoundDevice) {
  const std::string wave = m_documents.File("out.wav");
  ASSERT_EQ(Play(wave), 0) << Console();
  EXPECT_NE(Console().find("init sound lib\n"), std::string::npos) << Console();
  EXPECT_NE(Console().find("my_move = e2e4"), std::string::npos) << Console();

  int rate = 0;
  const std::vector<float> heard = ReadMono(wave, rate);
  ASSERT_GT(heard.size(), static_cast<std::size_t>(2 * rate)) << "two seconds at least";
  int trackRate = 0;
  const std::vector<float> track = ReadMono(Resource("fon_game.mp3"), trackRate, 0.0, 60.0);
  int knockRate = 0;
  const std::vector<float> knock = ReadMono(Resource("knock.wav"), knockRate);
  ASSERT_EQ(trackRate, rate);
  ASSERT_EQ(knockRate, rate);

  // A tenth of a second of the track, half a second into it.
  const auto pieceOffset = static_cast<std::size_t>(rate / 2);
  const std::vector<float> piece(track.begin() + static_cast<std::ptrdiff_t>(pieceOffset),
                                 track.begin() + static_cast<std::ptrdiff_t>(pieceOffset + rate / 10));
  const std::size_t start = TrackStart(heard, piece, pieceOffset);
  const Match music = BestMatch(heard, piece, start + pieceOffset, start + pieceOffset);
  // What is left once the track is taken away: the effects.
  const Match knocked = BestMatch(Halved(WithoutTrack(heard, track, start)), Halved(knock));
  const double knockSeconds = 2.0 * static_cast<double>(knocked.at) / rate;
  const double startSeconds = static_cast<double>(start) / rate;
  std::printf("music %.4f from %.3f s; knock %.4f at %.3f s\n", music.correlation, startSeconds,
              knocked.correlation, knockSeconds);
  EXPECT_GT(music.correlation, 0.99) << "the track plays from its start on the main menu";
  // Taken away, the track leaves a little of itself (the mixer's filters change its shape):
  // the knock matches what is left at 0.9 or more where it was played, about 0.1 where the
  // music plays alone.
  EXPECT_GT(knocked.correlation, 0.6) << "the pawn is put down";
  EXPECT_GT(knockSeconds, startSeconds + 1.0) << "a second or more into the game";
}

// A sound device that cannot be opened leaves a silent game that plays on.
TEST_F(ChessSoundTest, ARefusedDeviceLeavesASilentGameThatPlays) {
  ASSERT_EQ(Play(m_documents.File("no such folder/out.wav")), 0) << Console();
  EXPECT_NE(Console().find("ERROR init soun lib !!!\n"), std::string::npos) << Console();
  EXPECT_NE(m_documents.Read("config.cfg").find("<undo hod=\"e2e4\""), std::string::npos)
      << Console();
}

}  // namespace
