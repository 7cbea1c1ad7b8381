// Writes the game's whole run-time resource folder from code: pictures and button layouts,
// fonts, sound effects and music.
//
//   assetgen OUTPUT_DIR [--fonts DIR] [--font-licence FILE]

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FontFiles.h"
#include "OutputFolder.h"
#include "ScreenArt.h"
#include "SoundArt.h"

namespace {

struct Options {
  std::string output;
  std::string fontDir = "/usr/share/fonts/truetype/dejavu";
  std::string fontLicence = "/usr/share/doc/fonts-dejavu-core/copyright";
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--fonts") == 0 && hasValue) {
      options.fontDir = argv[++i];
    } else if (std::strcmp(argv[i], "--font-licence") == 0 && hasValue) {
      options.fontLicence = argv[++i];
    } else if (argv[i][0] != '-' && options.output.empty()) {
      options.output = argv[i];
    } else {
      return false;
    }
  }
  return !options.output.empty();
}

struct Job {
  const char* what;
  std::function<void()> run;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: assetgen OUTPUT_DIR [--fonts DIR] [--font-licence FILE]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const assetgen::OutputFolder out(options.output);
  const assetgen::ArtContext art{out, options.fontDir};

  // The music takes longest; it goes first so that the rest finishes beside it.
  const std::vector<Job> jobs = {
      {"music", [&] { assetgen::WriteMusic(out); }},
      {"sound effects", [&] { assetgen::WriteSoundEffects(out); }},
      {"fonts", [&] { assetgen::CopyGameFonts(out, options.fontDir, options.fontLicence); }},
      {"pieces", [&] { assetgen::WritePieceArt(art); }},
      {"boards", [&] { assetgen::WriteBoardArt(art); }},
      {"board screen", [&] { assetgen::WriteGameScreenArt(art); }},
      {"main menu", [&] { assetgen::WriteMainMenuArt(art); }},
      {"mode screen", [&] { assetgen::WriteSelectModeArt(art); }},
      {"overlays", [&] { assetgen::WriteOverlayArt(art); }},
      {"move log", [&] { assetgen::WriteMoveLogArt(art); }},
      {"parameters screen", [&] { assetgen::WriteParamArt(art); }},
      {"news button", [&] { assetgen::WriteNewsButtonArt(art); }},
  };

  std::mutex reportLock;
  int failures = 0;
  std::vector<std::thread> threads;
  threads.reserve(jobs.size());
  for (const Job& job : jobs) {
    threads.emplace_back([&job, &reportLock, &failures] {
      try {
        job.run();
      } catch (const std::exception& error) {
        const std::lock_guard<std::mutex> lock(reportLock);
        std::fprintf(stderr, "assetgen: %s: %s\n", job.what, error.what());
        ++failures;
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  if (failures > 0) {
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: resources written to %s in %.2f s\n", options.output.c_str(), seconds);
  return 0;
}
