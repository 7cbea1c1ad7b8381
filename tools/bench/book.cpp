// bench book: loading the costliest books a player could put in the documents folder, as
// the engine start does, each as large as a book may be (kLargestBookBytes):
// - a book.txt of random legal games of 8 to 20 plies (every other one in SAN), so that
//   nearly every position is new to the book;
// - a book.bin of random bytes;
// - a book.bin of valid records, each a position of its own, the first moves first;
// - a book.bin that fills the book with positions of its own and then repeats them, each
//   counted once (no move from the start position, so it is refused in the end);
// and the book.txt shapes in which few new positions come for many moves, each of a few MB:
// - random legal games until the book is full, then one of them again and again, every move
//   of which then goes into the book on its own;
// - one long game again and again;
// - a line of one or two moves again and again.
// Each is loaded in a child process of its own, which reports the time and how far loading
// raised its peak resident memory above what it held before.

#include "stilb/book.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "BenchCommand.h"
#include "EngineSetup.h"
#include "platform/TemporaryFolder.h"
#include "stilb/fen.h"
#include "stilb/movegen.h"
#include "stilb/notation.h"

namespace {

// The size of the book.txt shapes that read many moves for few new positions.
constexpr size_t kFewMegabytes = size_t{4} << 20;

// A small generator of its own, so that the books are the same in every run.
class BenchRandom {
 public:
  uint64_t Next() {
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    return m_state;
  }
  uint32_t Next(uint32_t below) { return static_cast<uint32_t>((Next() >> 33) % below); }

 private:
  uint64_t m_state = 20261212;
};

int LegalMoves(Position& pos, Move* legal) {
  MoveList list;
  GenerateAllMoves(list, pos);
  int count = 0;
  for (int i = 0; i < list.count; ++i) {
    if (DoMove(pos, list.moves[i].move) == 1) {
      legal[count++] = list.moves[i].move;
      UndoMove(pos);
    }
  }
  return count;
}

// A random legal game of at most `plies`, in SAN or coordinate text; leaves pos at its end.
// After each move, goesOn(pos) tells whether the game goes on.
std::string RandomGame(Position& pos, BenchRandom& random, int plies, bool san,
                       const std::function<bool(const Position&)>& goesOn = {}) {
  SetStartPosition(pos);
  std::string line;
  for (int ply = 0; ply < plies; ++ply) {
    Move legal[MAX_MOVES];
    const int count = LegalMoves(pos, legal);
    if (count == 0) {
      break;
    }
    const Move move = legal[random.Next(static_cast<uint32_t>(count))];
    line += line.empty() ? "" : " ";
    line += san ? MoveToSanText(move, pos) : MoveToCoordinateText(move);
    DoMove(pos, move);
    if (goesOn && !goesOn(pos)) {
      break;
    }
  }
  return line + "\n";
}

int ShortGamePlies(BenchRandom& random) {
  return 8 + static_cast<int>(random.Next(13));
}

std::string RandomGames(Position& pos, BenchRandom& random) {
  std::string text;
  for (int i = 0;; ++i) {
    const std::string game = RandomGame(pos, random, ShortGamePlies(random), i % 2 == 1);
    if (text.size() + game.size() > kLargestBookBytes) {
      return text;
    }
    text += game;
  }
}

void AppendRecord(std::string& bytes, uint64_t key, int32_t count) {
  for (int i = 0; i < 8; ++i) {
    bytes.push_back(static_cast<char>(key >> (8 * i)));
  }
  for (int i = 0; i < 4; ++i) {
    bytes.push_back(static_cast<char>(static_cast<uint32_t>(count) >> (8 * i)));
  }
}

std::string RandomBytes(BenchRandom& random) {
  std::string bytes(kLargestBookBytes, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(random.Next() >> 56);
  }
  return bytes;
}

// The positions after White's first moves, then random keys, each counted once.
std::string ValidRecords(Position& pos, BenchRandom& random) {
  constexpr size_t kRecordBytes = 12;
  std::string bytes;
  bytes.reserve(kLargestBookBytes);
  SetStartPosition(pos);
  Move legal[MAX_MOVES];
  const int count = LegalMoves(pos, legal);
  for (int i = 0; i < count; ++i) {
    DoMove(pos, legal[i]);
    AppendRecord(bytes, FullKey(pos), 1);
    UndoMove(pos);
  }
  while (bytes.size() + kRecordBytes <= kLargestBookBytes) {
    AppendRecord(bytes, random.Next(), 1);
  }
  return bytes;
}

// Positions of their own until the book is full, then those positions again and again.
std::string FilledThenRepeated(BenchRandom& random) {
  constexpr size_t kRecordBytes = 12;
  std::vector<uint64_t> keys(kMostBookPositions - 1);
  for (uint64_t& key : keys) {
    key = random.Next();
  }
  std::string bytes;
  bytes.reserve(kLargestBookBytes);
  for (size_t i = 0; bytes.size() + kRecordBytes <= kLargestBookBytes; ++i) {
    AppendRecord(bytes, keys[i % keys.size()], 1);
  }
  return bytes;
}

// Random legal games until they reach as many positions as a book holds, the last one cut
// where the book is full, then the first of them again and again.
std::string FilledThenKnownLines(Position& pos, BenchRandom& random) {
  constexpr int kKnownLines = 20000;
  SetStartPosition(pos);
  std::unordered_set<uint64_t> positions = {FullKey(pos)};
  const auto bookHasRoom = [&](const Position& reached) {
    positions.insert(FullKey(reached));
    return positions.size() < kMostBookPositions;
  };
  std::string text;
  std::string first;
  for (int i = 0; positions.size() < kMostBookPositions; ++i) {
    const std::string game =
        RandomGame(pos, random, ShortGamePlies(random), i % 2 == 1, bookHasRoom);
    first = first.empty() ? game : first;
    text += game;
  }
  for (int i = 0; i < kKnownLines; ++i) {
    text += first;
  }
  return text;
}

std::string Repeated(const std::string& line, size_t bytes) {
  std::string text;
  while (text.size() + line.size() <= bytes) {
    text += line;
  }
  return text;
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in kilobytes; 0 when it cannot be read.
long StatusKilobytes(const char* name) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(name) + ":";
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, prefix.size(), prefix) == 0) {
      return std::atol(line.c_str() + prefix.size());
    }
  }
  return 0;
}

// Sets the peak resident memory back to what the process holds now.
void ResetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// Loads the book of folder in this process and prints the figures.
void LoadAndReport(const std::string& title, const std::string& folder) {
  ResetPeakMemory();
  const long residentBefore = StatusKilobytes("VmRSS");
  const auto book = std::make_unique<Book>();
  book->m_folders = {folder};
  const double start = BenchSeconds();
  const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  LoadBook(*book);
  const double seconds = BenchSeconds() - start;
  const double cpuSeconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
  const long peakGrowth = StatusKilobytes("VmHWM") - residentBefore;
  std::printf(
      "book: %s: loaded in %.3f s, %.3f s of processor time, %zu positions kept, peak memory "
      "+%.1f MB\n\n",
      title.c_str(), seconds, cpuSeconds, book->m_counts.size(), peakGrowth / 1024.0);
}

// Loads the one book of a fresh folder in a child process, so that no load inherits the
// memory another one freed.
bool MeasureBook(const std::string& title, const char* name, const std::string& contents) {
  const TemporaryFolder documents;
  documents.Write(name, contents);
  std::printf("book: %s (%s, %zu bytes)\n", title.c_str(), name, contents.size());
  std::fflush(stdout);
  malloc_trim(0);
  const pid_t child = fork();
  if (child == 0) {
    LoadAndReport(title, documents.Path());
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

int RunBook(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: bench book\n");
    return 2;
  }
  const auto pos = std::make_unique<Position>();
  if (!ReadBenchPosition(*pos, "startpos")) {
    return 1;
  }
  BenchRandom random;
  const bool measured =
      MeasureBook("random legal games", "book.txt", RandomGames(*pos, random)) &&
      MeasureBook("random bytes", "book.bin", RandomBytes(random)) &&
      MeasureBook("valid records of distinct positions", "book.bin", ValidRecords(*pos, random)) &&
      MeasureBook("the book filled, then its positions repeated", "book.bin",
                  FilledThenRepeated(random)) &&
      MeasureBook("the book filled by random games, then one of them again and again", "book.txt",
                  FilledThenKnownLines(*pos, random)) &&
      MeasureBook("one game of 40 plies again and again", "book.txt",
                  Repeated(RandomGame(*pos, random, 40, true), kFewMegabytes)) &&
      MeasureBook("a line of one or two moves again and again", "book.txt",
                  Repeated("e4\nd2d4 d7d5\n", kFewMegabytes));
  return measured ? 0 : 1;
}

const BenchCommand command("book", "", RunBook);

}  // namespace
