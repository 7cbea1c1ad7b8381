// bench book [LINES]: loading a player's book.txt of LINES games (200,000 by default) from
// the documents folder, as the engine start does. The games are random legal games of 8 to
// 20 plies from a fixed seed, every other one written in SAN, so that nearly every position
// is new to the book: the costliest book of its length.

#include "stilb/book.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "BenchCommand.h"
#include "EngineSetup.h"
#include "platform/TemporaryFolder.h"
#include "stilb/fen.h"
#include "stilb/movegen.h"
#include "stilb/notation.h"

namespace {

// A small generator of its own, so that the book is the same in every run.
class LineRandom {
 public:
  uint32_t Next(uint32_t below) {
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>((m_state >> 33) % below);
  }

 private:
  uint64_t m_state = 20261212;
};

// Processor time, which a loaded machine inflates less than the time of the clock.
double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string RandomGame(Position& pos, LineRandom& random, bool san) {
  SetStartPosition(pos);
  std::string line;
  const int plies = 8 + static_cast<int>(random.Next(13));
  for (int ply = 0; ply < plies; ++ply) {
    MoveList list;
    GenerateAllMoves(list, pos);
    Move legal[MAX_MOVES];
    int count = 0;
    for (int i = 0; i < list.count; ++i) {
      if (DoMove(pos, list.moves[i].move) == 1) {
        legal[count++] = list.moves[i].move;
        UndoMove(pos);
      }
    }
    if (count == 0) {
      break;
    }
    const Move move = legal[random.Next(static_cast<uint32_t>(count))];
    line += line.empty() ? "" : " ";
    line += san ? MoveToSanText(move, pos) : MoveToCoordinateText(move);
    DoMove(pos, move);
  }
  return line + "\n";
}

int RunBook(const std::vector<std::string>& args) {
  if (args.size() > 1) {
    std::fprintf(stderr, "usage: bench book [LINES]\n");
    return 2;
  }
  const int lines = args.empty() ? 200000 : std::atoi(args[0].c_str());
  if (lines < 1) {
    std::fprintf(stderr, "bench book: LINES must be a positive number\n");
    return 2;
  }
  const auto pos = std::make_unique<Position>();
  if (!ReadBenchPosition(*pos, "startpos")) {
    return 1;
  }
  LineRandom random;
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += RandomGame(*pos, random, i % 2 == 1);
  }
  const TemporaryFolder documents;
  documents.Write("book.txt", text);

  const auto book = std::make_unique<Book>();
  book->m_folders = {documents.Path()};
  const double start = BenchSeconds();
  const double cpuStart = ProcessorSeconds();
  LoadBook(*book);
  const double seconds = BenchSeconds() - start;
  const double cpuSeconds = ProcessorSeconds() - cpuStart;
  std::printf(
      "book: %d lines (%zu bytes) loaded in %.3f s, %.3f s of processor time (%.0f lines/s), "
      "%zu positions\n",
      lines, text.size(), seconds, cpuSeconds, lines / seconds, book->m_counts.size());
  return 0;
}

const BenchCommand command("book", "[LINES]", RunBook);

}  // namespace
