// Writes the game's whole run-time resource folder from code: pictures and button layouts,
// fonts, sound effects and music.
//
//   assetgen OUTPUT_DIR [--fonts DIR] [--font-licence FILE] [--only PART,PART...]
//
// The parts are written side by side; --only writes some of them (the tests use it to check
// one part without waiting for the rest).

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FontFiles.h"
#include "OutputFolder.h"
#include "ScreenArt.h"
#include "SoundArt.h"

namespace {

// The font paths default to those listed here unless --fonts or --font-licence replaces them.
struct Options {
  std::string output;
  std::string fontDir = "/usr/share/fonts/truetype/dejavu";
  std::string fontLicence = "/usr/share/doc/fonts-dejavu-core/copyright";
  std::vector<std::string> only;  // empty: every part
};

// An empty list gives no items, so "--only ''" selects every part. "a,,b" gives an empty middle
// item, which then fails as an unknown part.
std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream stream(list);
  std::string item;
  while (std::getline(stream, item, ',')) {
    items.push_back(item);
  }
  return items;
}

// A flag needs a following value, and a repeated flag keeps its last value. An unknown flag, a
// flag left without a value, or a second positional argument fails. Without an output folder the
// result is also false.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--fonts") == 0 && hasValue) {
      options.fontDir = argv[++i];
    } else if (std::strcmp(argv[i], "--font-licence") == 0 && hasValue) {
      options.fontLicence = argv[++i];
    } else if (std::strcmp(argv[i], "--only") == 0 && hasValue) {
      options.only = SplitList(argv[++i]);
    } else if (argv[i][0] != '-' && options.output.empty()) {
      options.output = argv[i];
    } else {
      return false;
    }
  }
  return !options.output.empty();
}

struct Job {
  const char* part;
  std::function<void()> run;
};

constexpr const char* kUsage =
    "usage: assetgen OUTPUT_DIR [--fonts DIR] [--font-licence FILE] [--only PART,PART...]\n";

// The jobs to run: all of them, or those named by --only. Empty when a name is unknown.
std::vector<const Job*> Selected(const std::vector<Job>& jobs,
                                 const std::vector<std::string>& only) {
  std::vector<const Job*> selected;
  if (only.empty()) {
    for (const Job& job : jobs) {
      selected.push_back(&job);
    }
    return selected;
  }
  // The selection follows the order of --only, and a name given twice selects its job twice.
  for (const std::string& part : only) {
    const Job* found = nullptr;
    for (const Job& job : jobs) {
      if (part == job.part) {
        found = &job;
      }
    }
    if (found == nullptr) {
      std::fprintf(stderr, "assetgen: no part named \"%s\"; the parts are:", part.c_str());
      for (const Job& job : jobs) {
        std::fprintf(stderr, " %s", job.part);
      }
      std::fprintf(stderr, "\n");
      // The empty result tells main to print the usage and exit with code 2.
      return {};
    }
    selected.push_back(found);
  }
  return selected;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  // The lambdas below capture out, art and options by reference, so these must outlive the
  // threads, which are all joined before main returns.
  const assetgen::OutputFolder out(options.output);
  const assetgen::ArtContext art{out, options.fontDir};

  // The music takes longest; it goes first so that the rest finishes beside it.
  const std::vector<Job> jobs = {
      {"music", [&] { assetgen::WriteMusic(out); }},
      {"effects", [&] { assetgen::WriteSoundEffects(out); }},
      {"fonts", [&] { assetgen::CopyGameFonts(out, options.fontDir, options.fontLicence); }},
      {"pieces", [&] { assetgen::WritePieceArt(art); }},
      {"boards", [&] { assetgen::WriteBoardArt(art); }},
      {"board-screen", [&] { assetgen::WriteGameScreenArt(art); }},
      {"main-menu", [&] { assetgen::WriteMainMenuArt(art); }},
      {"mode-screen", [&] { assetgen::WriteSelectModeArt(art); }},
      {"overlays", [&] { assetgen::WriteOverlayArt(art); }},
      {"move-log", [&] { assetgen::WriteMoveLogArt(art); }},
      {"parameters", [&] { assetgen::WriteParamArt(art); }},
      {"news", [&] { assetgen::WriteNewsButtonArt(art); }},
  };
  const std::vector<const Job*> selected = Selected(jobs, options.only);
  if (selected.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  // reportLock serialises the error lines and the failures counter across the job threads.
  std::mutex reportLock;
  int failures = 0;
  std::vector<std::thread> threads;
  threads.reserve(selected.size());
  for (const Job* job : selected) {
    // Each selected job gets its own thread. Its exceptions are caught inside the thread, because
    // one escaping a thread's function would terminate the whole program.
    threads.emplace_back([job, &reportLock, &failures] {
      try {
        job->run();
      } catch (const std::exception& error) {
        const std::lock_guard<std::mutex> lock(reportLock);
        std::fprintf(stderr, "assetgen: %s: %s\n", job->part, error.what());
        ++failures;
      }
    });
  }
  // Every thread is joined before failures is read, so the count is complete.
  for (std::thread& thread : threads) {
    thread.join();
  }
  // Exit code 1 means some part failed, after its message. The summary with the time is printed
  // only when every part succeeded.
  if (failures > 0) {
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: resources written to %s in %.2f s\n", options.output.c_str(), seconds);
  return 0;
}
