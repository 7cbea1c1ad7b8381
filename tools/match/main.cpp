// match A B [options]: plays player A against player B from the openings of a book, each
// opening with both colours, games in parallel processes, and prints every game and then
// the score with A's Elo difference over B and its 95 % interval. Players are described in
// MatchPlayer.h. A benchmark of the strength levels, never a test: its figures vary with
// the seed and the openings chosen.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "EloEstimate.h"
#include "MatchGame.h"
#include "MatchPlayer.h"
#include "Openings.h"
#include "stilb/console.h"
#include "stilb/enginetables.h"

namespace {

// Settings from the command line; rules is the adjudication handed to every game.
struct Options {
  std::string playerA;
  std::string playerB;
  int games = 0;  // 0: every opening with both colours
  int from = 0;   // the first game, so that a later run can go on with the next openings
  int jobs = 4;
  int plies = 8;
  std::string book = "data/book.txt";
  int uciEloA = 0;  // a sparring engine's UCI_Elo, 0 for the other players
  int uciEloB = 0;
  // Mixed with the game number in PlayOneGame, so each game's players get their own seeds.
  unsigned long long seed = 1;
  Adjudication rules;
};

// What a game's process reports through its pipe.
struct GameReport {
  // Only plain fixed-size fields, reason included, because the child writes the struct as raw
  // bytes and the parent, a copy of the same program, reads it back the same way.
  double scoreA = 0.5;
  int plies = 0;
  char reason[32] = {};
  double cpuMsA = 0, cpuMsB = 0;
  unsigned long long nodesA = 0, nodesB = 0;
  int movesA = 0, movesB = 0;
};

void PrintUsage() {
  std::fprintf(stderr,
               "usage: match A B [--games N] [--from GAME] [--jobs N] [--plies N] [--book FILE] "
               "[--seed N] [--cap PLIES]\n"
               "  A, B: level:0..9 (as in the game), nodes:N (the full search stopped after N "
               "nodes), anchor (a beginner)\n"
               "        or sfELO: stockfish at UCI_Elo ELO, 150 ms a move, as the yardstick "
               "(sf1500; tools/match/install-stockfish installs it)\n");
}

// Options come as name and value pairs after A and B; a trailing name with no value ends the loop
// and fails the final check: "match A B --jobs" has argc 4, skips the loop and gives (4 - 3) % 2 =
// 1, so false.
bool ReadOptions(int argc, char** argv, Options& options) {
  if (argc < 3) {
    return false;
  }
  options.playerA = argv[1];
  options.playerB = argv[2];
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--games") {
      options.games = std::atoi(value);
    } else if (name == "--from") {
      // Taken 1-based and kept 0-based: --from 11 gives 10, the eleventh game.
      options.from = std::max(0, std::atoi(value) - 1);
    } else if (name == "--jobs") {
      options.jobs = std::max(1, std::atoi(value));
    } else if (name == "--plies") {
      options.plies = std::atoi(value);
    } else if (name == "--book") {
      options.book = value;
    } else if (name == "--seed") {
      options.seed = std::strtoull(value, nullptr, 10);
    } else if (name == "--cap") {
      options.rules.maxPlies = std::atoi(value);
    } else {
      return false;
    }
  }
  return (argc - 3) % 2 == 0;
}

// Runs in the game's own process: every engine copy of the game is its own. False when a
// player could not start or broke down, so that the game is not counted.
bool PlayOneGame(const Options& options, const std::vector<std::string>& opening, int game,
                 GameReport& report) {
  // Each game and each player gets its own seed: seed 1 and game 3 give 1000006, so A gets 2000013
  // and B 2000014.
  const uint64_t seed = options.seed * 1000003ULL + static_cast<uint64_t>(game);
  auto a = MatchPlayer::FromName(options.playerA, seed * 2 + 1);
  auto b = MatchPlayer::FromName(options.playerB, seed * 2 + 2);
  if (a == nullptr || b == nullptr) {
    return false;
  }
  // Games 2k and 2k+1 share an opening (see main), so A has it once with white and once with
  // black.
  const bool aIsWhite = game % 2 == 0;
  const GameRecord record = aIsWhite ? PlayMatchGame(*a, *b, opening, options.rules)
                                     : PlayMatchGame(*b, *a, opening, options.rules);
  if (a->Failed() || b->Failed()) {
    return false;
  }
  // record.whiteScore is White's score, so it is turned round when A had black.
  report.scoreA = aIsWhite ? record.whiteScore : 1 - record.whiteScore;
  report.plies = record.plies;
  // A reason longer than 31 characters is cut short to fit the array.
  std::snprintf(report.reason, sizeof report.reason, "%s", record.reason.c_str());
  report.cpuMsA = a->m_cpuMs;
  report.cpuMsB = b->m_cpuMs;
  report.nodesA = a->m_nodes;
  report.nodesB = b->m_nodes;
  report.movesA = a->m_moves;
  report.movesB = b->m_moves;
  return true;
}

struct Running {
  int game;
  int pipe;
};

// Forks one game's process and returns its pid, with readEnd the pipe its report arrives on; -1
// when the pipe or the fork fails.
pid_t StartGame(const Options& options, const std::vector<std::string>& opening, int game,
                int& readEnd) {
  int fds[2];
  if (pipe(fds) != 0) {
    return -1;
  }
  // A child would otherwise print what is still buffered once more.
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // The engine prints every search; the match reads nothing from the console.
    if (std::freopen("/dev/null", "w", stdout) == nullptr ||
        std::freopen("/dev/null", "r", stdin) == nullptr) {
      _exit(1);
    }
    PrepareInput();
    GameReport report;
    const bool played = PlayOneGame(options, opening, game, report);
    // The report goes out only when the game counts, and exit status 0 only when all of it was
    // written; the parent checks both.
    const bool written = played && write(fds[1], &report, sizeof report) == sizeof report;
    _exit(written ? 0 : 1);
  }
  // Closing the write end here lets a child that dies without writing give end of file, not a
  // blocked read.
  close(fds[1]);
  readEnd = fds[0];
  return pid;
}

struct Totals {
  MatchScore score;
  double cpuMsA = 0, cpuMsB = 0;
  unsigned long long nodesA = 0, nodesB = 0;
  long long movesA = 0, movesB = 0;
  long long plies = 0;
  std::map<std::string, int> reasons;
};

// Scores above 0.75 count as wins and below 0.25 as losses, so 1, 0.5 and 0 fall in place without
// comparing doubles exactly.
void Record(Totals& totals, const GameReport& report, int game, const Options& options) {
  if (report.scoreA > 0.75) {
    ++totals.score.wins;
  } else if (report.scoreA < 0.25) {
    ++totals.score.losses;
  } else {
    ++totals.score.draws;
  }
  totals.cpuMsA += report.cpuMsA;
  totals.cpuMsB += report.cpuMsB;
  totals.nodesA += report.nodesA;
  totals.nodesB += report.nodesB;
  totals.movesA += report.movesA;
  totals.movesB += report.movesB;
  totals.plies += report.plies;
  // Reasons are counted by their text; the map lists them in alphabetical order in the summary.
  ++totals.reasons[report.reason];
  std::printf("game %d: %s %s, %s %s: %s (%s, %d plies)\n", game + 1, options.playerA.c_str(),
              game % 2 == 0 ? "white" : "black", options.playerB.c_str(),
              game % 2 == 0 ? "black" : "white",
              report.scoreA > 0.75   ? "1-0 for A"
              : report.scoreA < 0.25 ? "0-1 for A"
                                     : "draw",
              report.reason, report.plies);
  // Flushed at once so each game shows as it ends, even when output goes to a file or pipe.
  std::fflush(stdout);
}

void PrintSummary(const Totals& totals, const Options& options) {
  const MatchScore& s = totals.score;
  const int games = s.wins + s.draws + s.losses;
  const EloInterval elo = EstimateElo(s);
  std::printf("\n%s vs %s: %d games, +%d =%d -%d, score %.1f%%\n", options.playerA.c_str(),
              options.playerB.c_str(), games, s.wins, s.draws, s.losses, 100 * elo.score);
  std::printf("Elo of %s over %s: %s%+.0f, 95%% interval [%+.0f, %+.0f]\n", options.playerA.c_str(),
              options.playerB.c_str(), elo.bound ? "beyond " : "", elo.elo, elo.low, elo.high);
  // Against a sparring engine the difference places the other player on its UCI_Elo scale.
  if (options.uciEloB > 0 && options.uciEloA == 0) {
    std::printf("%s on the UCI_Elo scale: %s%.0f, 95%% interval [%.0f, %.0f]\n",
                options.playerA.c_str(), elo.bound ? "beyond " : "", options.uciEloB + elo.elo,
                options.uciEloB + elo.low, options.uciEloB + elo.high);
  } else if (options.uciEloA > 0 && options.uciEloB == 0) {
    std::printf("%s on the UCI_Elo scale: %s%.0f, 95%% interval [%.0f, %.0f]\n",
                options.playerB.c_str(), elo.bound ? "beyond " : "", options.uciEloA - elo.elo,
                options.uciEloA - elo.high, options.uciEloA - elo.low);
  }
  // Zero moves give 0 rather than a division by zero.
  const auto perMove = [](double total, long long moves) {
    return moves > 0 ? total / static_cast<double>(moves) : 0.0;
  };
  std::printf("per move: %s %.1f ms %.0f nodes, %s %.1f ms %.0f nodes; %.0f plies a game\n",
              options.playerA.c_str(), perMove(totals.cpuMsA, totals.movesA),
              perMove(static_cast<double>(totals.nodesA), totals.movesA), options.playerB.c_str(),
              perMove(totals.cpuMsB, totals.movesB),
              perMove(static_cast<double>(totals.nodesB), totals.movesB),
              games > 0 ? static_cast<double>(totals.plies) / games : 0.0);
  std::printf("ended by:");
  for (const auto& [reason, count] : totals.reasons) {
    std::printf(" %s %d,", reason.c_str(), count);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    PrintUsage();
    return 2;
  }
  {
    // Built once with a throwaway seed, only to reject unknown names and read their UCI_Elo before
    // any game; both are gone at the closing brace, before the first fork.
    const auto a = MatchPlayer::FromName(options.playerA, 1);
    const auto b = MatchPlayer::FromName(options.playerB, 1);
    if (a == nullptr || b == nullptr) {
      return 2;
    }
    options.uciEloA = a->UciElo();
    options.uciEloB = b->UciElo();
  }
  // Built in the parent, so every forked game inherits them.
  BuildEngineTables();
  const auto openings = ReadOpenings(options.book, options.plies);
  if (openings.empty()) {
    std::fprintf(stderr, "match: %s holds no opening of %d plies\n", options.book.c_str(),
                 options.plies);
    return 1;
  }
  // Without --games every opening is played twice, once with each colour for A.
  const int games = options.games > 0 ? options.games : 2 * static_cast<int>(openings.size());
  std::printf("%s vs %s: %d games from %zu openings of %d plies, %d at a time\n",
              options.playerA.c_str(), options.playerB.c_str(), games, openings.size(),
              options.plies, options.jobs);
  Totals totals;
  std::map<pid_t, Running> running;
  int next = options.from;
  const int end = options.from + games;
  while (next < end || !running.empty()) {
    // Tops the running games up to jobs before waiting for one to end.
    while (next < end && static_cast<int>(running.size()) < options.jobs) {
      // Games two by two share an opening, wrapping when games outrun openings: with 5 openings,
      // game 12 (0-based) takes 12 / 2 = 6, 6 % 5 = 1, the second opening.
      const auto& opening = openings[static_cast<size_t>(next / 2) % openings.size()];
      int readEnd = -1;
      const pid_t pid = StartGame(options, opening, next, readEnd);
      if (pid < 0) {
        std::fprintf(stderr, "match: cannot start game %d: %s\n", next + 1, std::strerror(errno));
        return 1;
      }
      running[pid] = {next, readEnd};
      ++next;
    }
    int status = 0;
    // Blocks until any child ends; a pid that is not a running game, -1 from an interrupted wait
    // among them, is skipped.
    const pid_t done = wait(&status);
    const auto it = running.find(done);
    if (it == running.end()) {
      continue;
    }
    GameReport report;
    // The child has exited, so its report, if it wrote one, is complete in the pipe.
    const bool readOk = read(it->second.pipe, &report, sizeof report) == sizeof report;
    close(it->second.pipe);
    // Only a full report from a child that exited with 0 counts; a crash or a broken-down player
    // shows as not counted.
    if (readOk && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      Record(totals, report, it->second.game, options);
    } else {
      std::printf("game %d: its process failed; the game is not counted\n", it->second.game + 1);
    }
    running.erase(it);
  }
  PrintSummary(totals, options);
  return 0;
}
