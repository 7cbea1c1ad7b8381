#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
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

// Where `pattern` stands in `signal` most clearly: the highest normalised correlation of the
// two, and its place.
Match BestMatch(const std::vector<float>& signal, const std::vector<float>& pattern) {
  Match best;
  if (pattern.empty() || signal.size() < pattern.size()) {
    return best;
  }
  double patternEnergy = 0;
  for (const float sample : pattern) {
    patternEnergy += static_cast<double>(sample) * sample;
  }
  for (std::size_t start = 0; start + pattern.size() <= signal.size(); ++start) {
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

// The signal's sharp changes (its second difference): what little the music has of them is
// far below an effect's attack, and an effect keeps its shape there whatever the music does
// around it, also where the music's stream ran dry for a moment.
std::vector<float> Edges(const std::vector<float>& signal) {
  std::vector<float> edges(signal.size());
  for (std::size_t i = 2; i < signal.size(); ++i) {
    edges[i] = signal[i] - 2 * signal[i - 1] + signal[i - 2];
  }
  return edges;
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
  // A tenth of a second of the track, half a second into it.
  const std::vector<float> piece = ReadMono(Resource("fon_game.mp3"), trackRate, 0.5, 0.1);
  int knockRate = 0;
  // The knock's attack.
  const std::vector<float> knock = ReadMono(Resource("knock.wav"), knockRate, 0.0, 0.02);
  ASSERT_EQ(trackRate, rate);
  ASSERT_EQ(knockRate, rate);

  const Match music = BestMatch(Halved(heard), Halved(piece));
  const Match knocked = BestMatch(Edges(heard), Edges(knock));
  const double musicStart = 2.0 * static_cast<double>(music.at) / rate - 0.5;
  const double knockSeconds = static_cast<double>(knocked.at) / rate;
  std::printf("music %.4f from %.3f s; knock %.4f at %.3f s\n", music.correlation, musicStart,
              knocked.correlation, knockSeconds);
  EXPECT_GT(music.correlation, 0.95) << "the track plays from its start on the main menu";
  // About 0.4 where the music and the clicks of the buttons play alone.
  EXPECT_GT(knocked.correlation, 0.8) << "the pawn is put down";
  EXPECT_GT(knockSeconds, musicStart + 1.0) << "a second or more into the game";
}

// A sound device that cannot be opened leaves a silent game that plays on.
TEST_F(ChessSoundTest, ARefusedDeviceLeavesASilentGameThatPlays) {
  ASSERT_EQ(Play(m_documents.File("no such folder/out.wav")), 0) << Console();
  EXPECT_NE(Console().find("ERROR init soun lib !!!\n"), std::string::npos) << Console();
  EXPECT_NE(m_documents.Read("config.cfg").find("<undo hod=\"e2e4\""), std::string::npos)
      << Console();
}

}  // namespace
