// bench search-suite: the search on a fixed set of middlegame and endgame positions.
//  - With the game's limits (2000 ms of processor time): the depth reached and the nodes
//    per second.
//  - To a fixed depth from an empty table: nodes and time, the same nodes on every run
//    (the set's table holds them, and the tests check them), so that later changes to the
//    search can be compared fairly.
//  - The cost of watching the clock: the fixed-depth set again with a time limit that is
//    never reached, the clock read every 1024 nodes (as the engine does) and at every node.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchCommand.h"
#include "EngineSetup.h"
#include "SearchSetup.h"
#include "stilb/searchlimits.h"
#include "stilb/searchsuite.h"
#include "stilb/think.h"

namespace {

// Sends standard output to a temporary file while it lives; Text() reads it back.
class StdoutToFile {
 public:
  StdoutToFile() : m_file(std::tmpfile()) {
    std::fflush(stdout);
    m_saved = dup(STDOUT_FILENO);
    dup2(fileno(m_file), STDOUT_FILENO);
  }
  ~StdoutToFile() {
    Restore();
    std::fclose(m_file);
  }
  StdoutToFile(const StdoutToFile&) = delete;
  StdoutToFile& operator=(const StdoutToFile&) = delete;

  std::string Text() {
    Restore();
    std::string text;
    std::rewind(m_file);
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, m_file)) > 0) {
      text.append(chunk, n);
    }
    return text;
  }

 private:
  void Restore() {
    if (m_saved >= 0) {
      std::fflush(stdout);
      dup2(m_saved, STDOUT_FILENO);
      close(m_saved);
      m_saved = -1;
    }
  }

  std::FILE* m_file;
  int m_saved = -1;
};

// The depth of the last iteration line printed (" %2d" at the start of the line).
int LastIterationDepth(const std::string& output) {
  int depth = 0;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) {
      end = output.size();
    }
    const std::string line = output.substr(start, end - start);
    if (line.size() > 3 && line[0] == ' ' && line[2] >= '0' && line[2] <= '9' && line[3] == ' ') {
      depth = std::atoi(line.c_str());
    }
    start = end + 1;
  }
  return depth;
}

struct SearchRun {
  uint64_t nodes = 0;
  double seconds = 0;  // processor time
  int depth = 0;
  std::string move;
};

SearchRun RunGameSearch(const SearchSuiteCase& entry) {
  const auto pos = std::make_unique<Position>();
  ReadBenchPosition(*pos, entry.fen);
  const auto search = NewBenchSearch();
  SearchRun run;
  std::string san;
  StdoutToFile quiet;
  const int64_t start = ThreadCpuNanoseconds();
  ThinkBestMove(run.move, *search, *pos, san);
  run.seconds = static_cast<double>(ThreadCpuNanoseconds() - start) / 1e9;
  run.nodes = search->m_nodes;
  run.depth = LastIterationDepth(quiet.Text());
  return run;
}

SearchRun RunFixedDepth(Search& search, const SearchSuiteCase& entry, int32_t timeMs,
                        uint64_t timeCheckMask) {
  const auto pos = std::make_unique<Position>();
  ReadBenchPosition(*pos, entry.fen);
  SearchLimits limits;
  limits.depth = entry.depth;
  limits.timeMs = timeMs;
  search.m_timeCheckMask = timeCheckMask;
  SearchRun run;
  std::string san;
  StdoutToFile quiet;
  const int64_t start = ThreadCpuNanoseconds();
  ThinkWithLimits(run.move, search, *pos, san, limits);
  run.seconds = static_cast<double>(ThreadCpuNanoseconds() - start) / 1e9;
  run.nodes = search.m_nodes;
  run.depth = entry.depth;
  search.m_timeCheckMask = TIME_CHECK_MASK;
  return run;
}

uint64_t ExpectedNodes() {
  uint64_t nodes = 0;
  for (const SearchSuiteCase& entry : SEARCH_SUITE) {
    nodes += entry.nodes;
  }
  return nodes;
}

double Rate(uint64_t nodes, double seconds) {
  return seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0;
}

struct Totals {
  uint64_t nodes = 0;
  double seconds = 0;
  int depths = 0;

  void Add(const SearchRun& run) {
    nodes += run.nodes;
    seconds += run.seconds;
    depths += run.depth;
  }
};

// Processor time of the fixed-depth set in three ways that differ only in the clock: no
// time limit, and a limit that no search reaches with the clock read every
// TIME_CHECK_MASK + 1 nodes and at every node. The three run in turn on each position, and
// each position counts with the fastest of several rounds, so that load on the machine
// falls on all three alike.
struct ClockCost {
  double noClock = 0;
  double everyNth = 0;
  double everyNode = 0;
};

ClockCost MeasureClockCost(Search& search) {
  constexpr int ROUNDS = 3;
  constexpr int32_t UNREACHED_MS = 1000000000;
  ClockCost cost;
  for (const SearchSuiteCase& entry : SEARCH_SUITE) {
    ClockCost fastest;
    for (int round = 0; round < ROUNDS; ++round) {
      const double noClock = RunFixedDepth(search, entry, 0, TIME_CHECK_MASK).seconds;
      const double everyNth = RunFixedDepth(search, entry, UNREACHED_MS, TIME_CHECK_MASK).seconds;
      const double everyNode = RunFixedDepth(search, entry, UNREACHED_MS, 0).seconds;
      fastest.noClock = round == 0 ? noClock : std::min(fastest.noClock, noClock);
      fastest.everyNth = round == 0 ? everyNth : std::min(fastest.everyNth, everyNth);
      fastest.everyNode = round == 0 ? everyNode : std::min(fastest.everyNode, everyNode);
    }
    cost.noClock += fastest.noClock;
    cost.everyNth += fastest.everyNth;
    cost.everyNode += fastest.everyNode;
  }
  return cost;
}

int RunSearchSuite(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: bench search-suite\n");
    return 2;
  }
  const int count = SEARCH_SUITE_SIZE;
  const auto search = NewBenchSearch(SEARCH_SUITE_TABLE_MEGABYTES);
  std::printf("%d positions; processor time of the searching thread\n\n", count);
  std::printf("%-17s | %-33s | %s\n", "", "game limits (2000 ms)", "fixed depth, empty table");
  std::printf("%-17s | %5s %12s %10s %-5s | %5s %12s %8s %10s %-5s\n", "position", "depth", "nodes",
              "nodes/s", "move", "depth", "nodes", "seconds", "nodes/s", "move");
  Totals game;
  Totals fixed;
  for (const SearchSuiteCase& entry : SEARCH_SUITE) {
    const SearchRun g = RunGameSearch(entry);
    const SearchRun f = RunFixedDepth(*search, entry, 0, TIME_CHECK_MASK);
    game.Add(g);
    fixed.Add(f);
    std::printf("%-17s | %5d %12llu %10.0f %-5s | %5d %12llu %8.3f %10.0f %-5s\n", entry.name,
                g.depth, static_cast<unsigned long long>(g.nodes), Rate(g.nodes, g.seconds),
                g.move.c_str(), f.depth, static_cast<unsigned long long>(f.nodes), f.seconds,
                Rate(f.nodes, f.seconds), f.move.c_str());
    std::fflush(stdout);
  }
  std::printf("\ngame limits: %llu nodes in %.3f s, %.0f nodes/s, mean depth %.1f\n",
              static_cast<unsigned long long>(game.nodes), game.seconds,
              Rate(game.nodes, game.seconds), static_cast<double>(game.depths) / count);
  std::printf("fixed depth: %llu nodes in %.3f s, %.0f nodes/s; %llu nodes expected\n",
              static_cast<unsigned long long>(fixed.nodes), fixed.seconds,
              Rate(fixed.nodes, fixed.seconds), static_cast<unsigned long long>(ExpectedNodes()));

  const ClockCost cost = MeasureClockCost(*search);
  std::printf(
      "\ntime check, fixed-depth set: no clock %.3f s; clock every %llu nodes %.3f s "
      "(%+.1f%%); clock at every node %.3f s (%+.1f%%)\n",
      cost.noClock, static_cast<unsigned long long>(TIME_CHECK_MASK + 1), cost.everyNth,
      100.0 * (cost.everyNth / cost.noClock - 1.0), cost.everyNode,
      100.0 * (cost.everyNode / cost.noClock - 1.0));
  return 0;
}

const BenchCommand command("search-suite", "", RunSearchSuite);

}  // namespace
