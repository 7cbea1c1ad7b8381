#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "KnowledgeTestSupport.h"
#include "StdioRedirect.h"
#include "platform/TemporaryFolder.h"
#include "stilb/book.h"
#include "stilb/fen.h"
#include "stilb/hashkeys.h"
#include "stilb/notation.h"

namespace {

// The FullKey of the position after a line of moves from the start.
uint64_t KeyAfter(const std::string& line) {
  auto pos = TestPosition(START_POSITION_TEXT);
  PlayMoves(*pos, MovesOfLine(line));
  return FullKey(*pos);
}

std::string Record(uint64_t key, int32_t count) {
  std::string bytes;
  for (int i = 0; i < 8; ++i) {
    bytes.push_back(static_cast<char>(key >> (8 * i)));
  }
  for (int i = 0; i < 4; ++i) {
    bytes.push_back(static_cast<char>(static_cast<uint32_t>(count) >> (8 * i)));
  }
  return bytes;
}

// The same 1200 bytes of no meaning in every run.
std::string RandomBytes() {
  std::string bytes;
  uint32_t state = 12345;
  for (int i = 0; i < 1200; ++i) {
    state = state * 1103515245 + 12345;
    bytes.push_back(static_cast<char>(state >> 16));
  }
  return bytes;
}

class BookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildEngineTables();
    book = std::make_unique<Book>();
    ClearBook(*book);
  }

  int64_t CountAfter(const std::string& line) const {
    const auto found = book->m_counts.find(KeyAfter(line));
    return found == book->m_counts.end() ? 0 : found->second;
  }

  // The book's answer in the position after a line from the start.
  Move Pick(const std::string& line, std::string& comment) {
    auto pos = TestPosition(START_POSITION_TEXT);
    PlayMoves(*pos, MovesOfLine(line));
    const std::string before = PositionToFen(*pos);
    const Move move = PickBookMove(*book, *pos, comment);
    EXPECT_EQ(PositionToFen(*pos), before) << "the position is not changed";
    return move;
  }

  std::unique_ptr<Book> book;
};

TEST_F(BookTest, BinaryRecordsWithTheSameKeyAreSummed) {
  const TemporaryFolder folder;
  const uint64_t key = KeyAfter("e2e4");
  const std::string path = folder.Write(
      "book.bin", Record(key, 3) + Record(key, 4) + Record(KeyAfter("d2d4"), 2) + "tail!");
  ASSERT_EQ(ReadBinaryBook(*book, path), BookFile::kRead);
  EXPECT_EQ(book->m_counts.size(), 3u) << "the start position, e4 and d4";
  EXPECT_EQ(book->m_counts[key], 7);
  EXPECT_EQ(book->m_counts[KeyAfter("d2d4")], 2);
  EXPECT_EQ(ReadBinaryBook(*book, folder.Path() + "/none.bin"), BookFile::kNotFound);
}

TEST_F(BookTest, CountsBeyondThirtyTwoBitsAreKept) {
  const TemporaryFolder folder;
  const int32_t most = 2147483647;
  const uint64_t e4 = KeyAfter("e2e4");
  (void)ReadBinaryBook(*book, folder.Write("book.bin", Record(e4, most) + Record(e4, most) +
                                                           Record(KeyAfter("d2d4"), most)));
  EXPECT_EQ(book->m_counts[e4], 2 * int64_t{most});
  std::string comment;
  SeedRandom(7);
  EXPECT_NE(Pick("", comment), 0u);
  EXPECT_EQ(comment, "e4 66%, d4 33%");
}

TEST_F(BookTest, LinesCountEveryPositionTheyReach) {
  ImportBookLine(*book, "e2e4 e7e5 g1f3");
  ImportBookLine(*book, "e2e4 e7e5 f1c4");
  EXPECT_EQ(CountAfter("e2e4"), 2);
  EXPECT_EQ(CountAfter("e2e4 e7e5"), 2);
  EXPECT_EQ(CountAfter("e2e4 e7e5 g1f3"), 1);
  EXPECT_EQ(CountAfter(""), 1) << "the start position keeps its single count";
}

TEST_F(BookTest, SanMovesAndUnknownTokensInLines) {
  ImportBookLine(*book, "e4 e5 Nf3 Nc6");
  EXPECT_EQ(CountAfter("e2e4 e7e5 g1f3 b8c6"), 1);
  ImportBookLine(*book, "d2d4 zz d7d5 e1e3 c2c4");
  EXPECT_EQ(CountAfter("d2d4 d7d5 c2c4"), 1);
  // Two blanks in a row end the line.
  ImportBookLine(*book, "c2c4  e7e5");
  EXPECT_EQ(CountAfter("c2c4"), 1);
  EXPECT_EQ(CountAfter("c2c4 e7e5"), 0);
}

TEST_F(BookTest, SharesInOrderOfCountThenGeneration) {
  ImportBookLine(*book, "e2e4");
  ImportBookLine(*book, "c2c4");
  ImportBookLine(*book, "e2e4");
  ImportBookLine(*book, "d2d4");
  std::string comment;
  EXPECT_NE(Pick("", comment), 0u);
  EXPECT_EQ(comment, "e4 50%, d4 25%, c4 25%");

  ImportBookLine(*book, "c2c4");
  ImportBookLine(*book, "d2d4");
  ImportBookLine(*book, "d2d4");
  ImportBookLine(*book, "c2c4");
  EXPECT_NE(Pick("", comment), 0u);
  EXPECT_EQ(comment, "d4 37%, c4 37%, e4 25%");
}

TEST_F(BookTest, EqualCountsShareAlike) {
  for (const char* line : {"g1f3", "c2c4", "b2b3"}) {
    ImportBookLine(*book, line);
  }
  std::string comment;
  Pick("", comment);
  EXPECT_EQ(comment, "c4 33%, b3 33%, Nf3 33%");
}

TEST_F(BookTest, WeightedChoiceFollowsTheCounts) {
  ImportBookLine(*book, "e2e4");
  ImportBookLine(*book, "e2e4");
  ImportBookLine(*book, "d2d4");
  ImportBookLine(*book, "c2c4");
  SeedRandom(20130630);
  std::map<std::string, int> chosen;
  constexpr int kDraws = 12000;
  std::string comment;
  for (int i = 0; i < kDraws; ++i) {
    ++chosen[MoveToCoordinateText(Pick("", comment))];
  }
  EXPECT_EQ(chosen.size(), 3u);
  EXPECT_NEAR(chosen["e2e4"], kDraws / 2, kDraws / 40);
  EXPECT_NEAR(chosen["d2d4"], kDraws / 4, kDraws / 40);
  EXPECT_NEAR(chosen["c2c4"], kDraws / 4, kDraws / 40);
}

TEST_F(BookTest, NoMoveOutsideTheBook) {
  ImportBookLine(*book, "g1f3 d7d5 d2d4");
  std::string comment = "stale";
  // After d4 d5 the move Nf3 reaches a book position, but d4 d5 itself is not in the book.
  EXPECT_EQ(Pick("d2d4 d7d5", comment), 0u);
  EXPECT_EQ(comment, "");
  // A book position with no book successor.
  EXPECT_EQ(Pick("g1f3 d7d5 d2d4", comment), 0u);
  EXPECT_EQ(comment, "");
}

TEST_F(BookTest, SuccessorsWithoutPositiveCountsGiveNoMove) {
  book->m_counts[KeyAfter("e2e4")] = -3;
  book->m_counts[KeyAfter("d2d4")] = 0;
  std::string comment;
  EXPECT_EQ(Pick("", comment), 0u);
  EXPECT_EQ(comment, "");
}

TEST_F(BookTest, MoveBackToTheStartPositionIsABookMove) {
  ImportBookLine(*book, "g1f3 g8f6 f3g1");
  std::string comment;
  const Move move = Pick("g1f3 g8f6 f3g1", comment);
  EXPECT_EQ(MoveToCoordinateText(move), "f6g8");
  EXPECT_EQ(comment, "Ng8 100%");
}

TEST_F(BookTest, TextBookLinesOfAnyLengthAndLineEnd) {
  const TemporaryFolder folder;
  std::string shuffle;
  for (int i = 0; i < 20; ++i) {
    shuffle += "g1f3 g8f6 f3g1 f6g8 ";
  }
  shuffle += "e2e4";  // past 400 characters, the last move of the line
  folder.Write("book.txt", shuffle + "\r\nd2d4 d7d5\r\nc2c4 e7e5\rb2b3 e7e5\n\n\nf2f4 d7d5");
  book->m_folders = {folder.Path()};
  LoadBook(*book);
  EXPECT_EQ(CountAfter(""), 21) << "the start position, reached twenty times more";
  EXPECT_EQ(CountAfter("g1f3"), 20);
  EXPECT_EQ(CountAfter("e2e4"), 1) << "only the long line's last move reaches it";
  EXPECT_EQ(CountAfter("d2d4 d7d5"), 1);
  EXPECT_EQ(CountAfter("c2c4 e7e5"), 1);
  EXPECT_EQ(CountAfter("b2b3 e7e5"), 1);
  EXPECT_EQ(CountAfter("f2f4 d7d5"), 1);
  EXPECT_EQ(book->m_counts.size(), 1u + 3 + 1 + 2 + 2 + 2 + 2);
}

// Each line is played from the start position, also after a line of more moves than the
// position's undo stack keeps, which cannot simply be taken back.
TEST_F(BookTest, ALineLongerThanTheUndoStackLeavesTheNextLineAtTheStart) {
  const TemporaryFolder folder;
  std::string line = "e2e3 e7e6";
  for (int i = 0; i < UNDO_STACK_SIZE / 4 + 1; ++i) {
    line += " g1f3 g8f6 f3g1 f6g8";
  }
  folder.Write("book.txt", line + "\nd2d4 d7d5\n");
  book->m_folders = {folder.Path()};
  LoadBook(*book);
  EXPECT_EQ(CountAfter("e2e3 e7e6 g1f3"), UNDO_STACK_SIZE / 4 + 1);
  EXPECT_EQ(CountAfter("d2d4"), 1);
  EXPECT_EQ(CountAfter("d2d4 d7d5"), 1);
  EXPECT_EQ(book->m_counts.size(), 1u + 2 + 3 + 2);
}

// A line far longer than any game, such as a file of one endless line, is read in pieces
// of at most kMaxBookLineBytes, each a game of its own from the start position, so that
// reading it takes bounded memory.
TEST_F(BookTest, AnEndlessLineIsReadInPiecesEachFromTheStart) {
  const TemporaryFolder folder;
  constexpr size_t kShuffleBytes = 20;  // " g1f3 g8f6 f3g1 f6g8"
  std::string line = "e2e4";
  while (line.size() < kMaxBookLineBytes + 10 * kShuffleBytes) {
    line += " g1f3 g8f6 f3g1 f6g8";
  }
  folder.Write("book.txt", line + "\nd2d4 d7d5\n");
  book->m_folders = {folder.Path()};
  LoadBook(*book);
  EXPECT_EQ(CountAfter("e2e4"), 1) << "only the first piece begins with e2e4";
  EXPECT_GE(CountAfter("g1f3"), 9) << "the second piece plays its shuffles from the start";
  EXPECT_EQ(CountAfter("d2d4 d7d5"), 1);
}

TEST_F(BookTest, FoldersAreSearchedInOrder) {
  const TemporaryFolder documents;
  const TemporaryFolder resources;
  resources.Write("book.txt", "e2e4 e7e5\n");
  book->m_folders = {documents.Path(), resources.Path()};
  LoadBook(*book);
  EXPECT_EQ(CountAfter("e2e4 e7e5"), 1);

  // The player's own book in the documents folder wins, and starts from an empty book.
  documents.Write("book.txt", "d2d4 d7d5\n");
  LoadBook(*book);
  EXPECT_EQ(CountAfter("d2d4 d7d5"), 1);
  EXPECT_EQ(CountAfter("e2e4 e7e5"), 0);

  // A binary book comes before a text book in the same folder.
  documents.Write("book.bin", Record(KeyAfter("c2c4"), 5));
  LoadBook(*book);
  EXPECT_EQ(CountAfter("c2c4"), 5);
  EXPECT_EQ(CountAfter("d2d4 d7d5"), 0);
}

TEST_F(BookTest, OnlyRegularFilesCountAsBooks) {
  // A folder or a pipe under a book's name would read as an empty book and hide the shipped
  // one; a pipe nobody writes to would also block the start.
  const TemporaryFolder documents;
  const TemporaryFolder resources;
  ASSERT_EQ(mkdir(documents.File("book.bin").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(documents.File("book.txt").c_str(), 0600), 0);
  resources.Write("book.txt", "e2e4 e7e5\n");
  book->m_folders = {documents.Path(), resources.Path()};
  LoadBook(*book);
  EXPECT_EQ(CountAfter("e2e4 e7e5"), 1);
}

// A player's book that gives no move in the start position (empty, cut short, random or
// of no legal moves) is skipped with a line naming it, and the next book is used, so the
// computer keeps its openings.
TEST_F(BookTest, ABookWithoutAnOpeningIsSkippedForTheNextOne) {
  const std::string randomBytes = RandomBytes();
  const struct {
    const char* title;
    const char* name;
    std::string contents;
  } cases[] = {
      {"empty binary book", "book.bin", ""},
      {"binary book cut inside its first record", "book.bin",
       Record(KeyAfter("e2e4"), 3).substr(0, 11)},
      {"binary book of the start position only", "book.bin", Record(KeyAfter(""), 9)},
      {"binary book of positions no move reaches", "book.bin",
       Record(KeyAfter("e2e4") ^ 1, 3) + Record(KeyAfter("d2d4") ^ 1, 4)},
      {"empty text book", "book.txt", ""},
      {"random text book", "book.txt", randomBytes},
      {"text book of no legal move", "book.txt", "e2e5 Nf6\nhello world\n"},
  };
  for (const auto& c : cases) {
    const TemporaryFolder documents;
    const TemporaryFolder resources;
    documents.Write(c.name, c.contents);
    resources.Write("book.txt", "e2e4 e7e5\n");
    book->m_folders = {documents.Path(), resources.Path()};
    const std::string printed = CaptureStdout([&] { LoadBook(*book); });
    const std::string skipped =
        documents.File(c.name) + " gives no move from the start position; the next book is used\n";
    EXPECT_NE(printed.find(skipped), std::string::npos) << c.title << ": " << printed;
    EXPECT_EQ(CountAfter("e2e4 e7e5"), 1) << c.title;
    EXPECT_EQ(book->m_counts.size(), 3u) << c.title << ": nothing of the skipped book stays";
  }
}

// Every record of a "book.bin" is checked before any is added: the first that counts less
// than 1 refuses the whole file with a line naming it and the record's byte, and nothing of
// it is used; the next book takes its place.
TEST_F(BookTest, ABinaryBookWithABadRecordIsRefusedBeforeAnythingIsBuilt) {
  const std::string randomBytes = RandomBytes();
  const std::string openings = Record(KeyAfter("e2e4"), 3) + Record(KeyAfter("d2d4"), 2);
  const struct {
    const char* title;
    std::string contents;
    const char* refusal;
  } cases[] = {
      {"a first record of count 0", Record(KeyAfter("e2e4"), 0) + openings,
       "the record at byte 0 counts 0"},
      {"a negative count after good records", openings + Record(KeyAfter("c2c4"), -4) + openings,
       "the record at byte 24 counts -4"},
      {"random bytes", randomBytes, "the record at byte 24 counts -231050376"},
  };
  for (const auto& c : cases) {
    const TemporaryFolder documents;
    const TemporaryFolder resources;
    const std::string path = documents.Write("book.bin", c.contents);
    resources.Write("book.txt", "f2f4 d7d5\n");
    book->m_folders = {documents.Path(), resources.Path()};
    const std::string printed = CaptureStdout([&] { LoadBook(*book); });
    EXPECT_NE(printed.find(path + ": " + c.refusal + ", below 1; the next book is used\n"),
              std::string::npos)
        << c.title << ": " << printed;
    EXPECT_EQ(book->m_counts.size(), 3u) << c.title << ": the start position, f4 and f4 d5 only";
    EXPECT_EQ(CountAfter("f2f4 d7d5"), 1) << c.title;

    ClearBook(*book);
    CaptureStdout([&] { EXPECT_EQ(ReadBinaryBook(*book, path), BookFile::kRefused); });
    EXPECT_EQ(book->m_counts.size(), 1u) << c.title << ": nothing is added";
  }
}

// A book holds at most its number of positions: reading stops at the first new position
// beyond them, with a line, and what came first in the file is kept.
TEST_F(BookTest, ABookStopsGrowingAtItsMostPositions) {
  const std::string e4 = Record(KeyAfter("e2e4"), 1);
  const struct {
    const char* name;
    std::string contents;
  } cases[] = {
      {"book.txt", "e2e4 e7e5\nd2d4 d7d5\ne2e4\ng1f3 g8f6\ne2e4\n"},
      {"book.bin", e4 + Record(KeyAfter("e2e4 e7e5"), 1) + Record(KeyAfter("d2d4"), 1) +
                       Record(KeyAfter("d2d4 d7d5"), 1) + e4 + Record(KeyAfter("g1f3"), 1) + e4},
  };
  for (const auto& c : cases) {
    const TemporaryFolder documents;
    const std::string path = documents.Write(c.name, c.contents);
    book->m_folders = {documents.Path()};
    book->m_mostPositions = 5;
    const std::string printed = CaptureStdout([&] { LoadBook(*book); });
    EXPECT_NE(printed.find(path + " holds more than 5 positions; the rest of it is not read\n"),
              std::string::npos)
        << c.name << ": " << printed;
    EXPECT_EQ(book->m_counts.size(), 5u) << c.name;
    EXPECT_EQ(CountAfter("d2d4 d7d5"), 1) << c.name;
    EXPECT_EQ(CountAfter("e2e4"), 2) << c.name << ": nothing after the fifth position is read";
    EXPECT_EQ(CountAfter("g1f3"), 0) << c.name;
  }
}

// What reading the records one by one gives: each adds to its position, until a new position
// finds the book full.
std::map<uint64_t, int64_t> OneByOne(const std::map<uint64_t, int64_t>& start,
                                     const std::vector<std::pair<uint64_t, int32_t>>& records,
                                     size_t mostPositions) {
  std::map<uint64_t, int64_t> counts = start;
  for (const auto& [key, count] : records) {
    if (!counts.contains(key) && counts.size() >= mostPositions) {
      break;
    }
    counts[key] += count;
  }
  return counts;
}

// A book.bin that fills the book and then repeats its positions (such a file once cost seconds
// at every Play, each repeat a search of the whole map) is read as record by record, across
// the batches in which it is added: the same counts, and nothing after the first position that
// finds the book full.
TEST_F(BookTest, ABinaryBookIsReadAsRecordByRecordWhateverItsShape) {
  uint32_t state = 99;
  const auto random = [&state](uint32_t below) {
    state = state * 1103515245 + 12345;
    return (state >> 8) % below;
  };
  const struct {
    const char* name;
    size_t mostPositions;
    uint32_t firstKeys;  // the records before 600,000 draw from this many keys
    uint32_t laterKeys;  // the rest from this many
  } cases[] = {
      {"filled, then repeats only", 1000, 999, 999},
      {"filled, then repeats and new positions", 1000, 999, 5000},
      {"full within the second batch", 3000, 2000, 4000},
      {"room for every position", 100000, 2000, 4000},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<uint64_t, int32_t>> records;
    std::string bytes;
    for (int i = 0; i < 700000; ++i) {
      const uint32_t index = random(i < 600000 ? c.firstKeys : c.laterKeys);
      records.emplace_back(0x9E3779B97F4A7C15ULL * (index + 1),
                           static_cast<int32_t>(1 + random(3)));
      bytes += Record(records.back().first, records.back().second);
    }
    const TemporaryFolder folder;
    ClearBook(*book);
    book->m_mostPositions = c.mostPositions;
    const std::map<uint64_t, int64_t> expected = OneByOne(book->m_counts, records, c.mostPositions);
    CaptureStdout([&] { (void)ReadBinaryBook(*book, folder.Write("book.bin", bytes)); });
    EXPECT_EQ(book->m_counts.size(), expected.size()) << c.name;
    EXPECT_TRUE(book->m_counts == expected) << c.name;
  }
}

// What reading a book.txt move by move gives: each move counts the position it reaches, until
// a new position finds the book full, which ends the reading.
std::map<uint64_t, int64_t> MoveByMove(const std::vector<std::string>& lines,
                                       size_t mostPositions) {
  std::map<uint64_t, int64_t> counts = {{KeyAfter(""), 1}};
  for (const std::string& line : lines) {
    auto pos = TestPosition(START_POSITION_TEXT);
    for (const std::string& token : MovesOfLine(line)) {
      const Move move = TextToMove(token, *pos);
      if (move == 0 || DoMove(*pos, move) != 1) {
        continue;
      }
      const uint64_t key = FullKey(*pos);
      if (!counts.contains(key) && counts.size() >= mostPositions) {
        return counts;
      }
      ++counts[key];
    }
  }
  return counts;
}

// Random legal games of 6 to 12 plies in coordinate text, the same in every run of a seed.
std::vector<std::string> RandomGames(uint32_t seed, int games) {
  std::mt19937 random(seed);
  std::vector<std::string> lines;
  for (int game = 0; game < games; ++game) {
    auto pos = TestPosition(START_POSITION_TEXT);
    std::string line;
    for (int ply = 6 + static_cast<int>(random() % 7); ply > 0; --ply) {
      const std::vector<Move> legal = LegalMoves(*pos);
      if (legal.empty()) {
        break;
      }
      const Move move = legal[random() % legal.size()];
      line += (line.empty() ? "" : " ") + MoveToCoordinateText(move);
      DoMove(*pos, move);
    }
    lines.push_back(line);
  }
  return lines;
}

// A book.txt is read as move by move whatever its shape, and however little room the book has
// left when its known lines come (each move of them then goes into the book on its own): the
// same counts, and nothing after the first position that finds the book full.
TEST_F(BookTest, ATextBookIsReadAsMoveByMoveWhateverItsShape) {
  const std::vector<std::string> first = RandomGames(1, 300);
  const std::vector<std::string> later = RandomGames(2, 50);
  std::vector<std::string> lines = first;
  for (int i = 0; i < 1500; ++i) {
    lines.push_back(first[static_cast<size_t>(i) % 7]);
  }
  lines.insert(lines.end(), later.begin(), later.end());
  for (int i = 0; i < 500; ++i) {
    lines.push_back(first[0]);
  }
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  const size_t filledByTheFirst = MoveByMove(first, kMostBookPositions).size();
  const size_t filledByAll = MoveByMove(lines, kMostBookPositions).size();
  const struct {
    const char* shape;
    size_t mostPositions;
  } cases[] = {
      {"full after the first games, then their lines again", filledByTheFirst},
      {"room for a few after the first games", filledByTheFirst + 5},
      {"room for one position fewer than all", filledByAll - 1},
      {"room for all", filledByAll},
  };
  const TemporaryFolder documents;
  const std::string path = documents.Write("book.txt", text);
  for (const auto& c : cases) {
    book->m_folders = {documents.Path()};
    book->m_mostPositions = c.mostPositions;
    const std::map<uint64_t, int64_t> expected = MoveByMove(lines, c.mostPositions);
    const std::string printed = CaptureStdout([&] { LoadBook(*book); });
    EXPECT_TRUE(book->m_counts == expected) << c.shape;
    EXPECT_EQ(printed.find(" holds more than ") != std::string::npos, c.mostPositions < filledByAll)
        << c.shape << ": " << printed;
  }
}

// A file far larger than any opening book is skipped unread (a sparse file stands for it here),
// so that a hostile file cannot make the book take gigabytes.
TEST_F(BookTest, ABookLargerThanAnyOpeningBookIsSkippedUnread) {
  for (const char* name : {"book.bin", "book.txt"}) {
    const TemporaryFolder documents;
    const TemporaryFolder resources;
    std::filesystem::resize_file(documents.Write(name, "e2e4 e7e5\n"), kLargestBookBytes + 1);
    resources.Write("book.txt", "d2d4 d7d5\n");
    book->m_folders = {documents.Path(), resources.Path()};
    const std::string printed = CaptureStdout([&] { LoadBook(*book); });
    EXPECT_NE(
        printed.find(documents.File(name) + " is larger than any opening book (" +
                     std::to_string(kLargestBookBytes + 1) + " bytes); the next book is used\n"),
        std::string::npos)
        << printed;
    EXPECT_EQ(CountAfter("d2d4 d7d5"), 1) << name;
    EXPECT_EQ(CountAfter("e2e4 e7e5"), 0) << name;
  }
}

TEST_F(BookTest, ABrokenBinaryBookLeavesTheTextBookBesideItAndNoUsableBookNone) {
  const TemporaryFolder documents;
  documents.Write("book.bin", "cut");
  documents.Write("book.txt", "d2d4 d7d5\n");
  book->m_folders = {documents.Path()};
  LoadBook(*book);
  EXPECT_EQ(CountAfter("d2d4 d7d5"), 1);

  documents.Write("book.txt", "no moves here\n");
  const std::string printed = CaptureStdout([&] { LoadBook(*book); });
  EXPECT_NE(printed.find("no usable book; the computer plays without one"), std::string::npos)
      << printed;
  EXPECT_EQ(book->m_counts.size(), 1u);
  std::string comment;
  EXPECT_EQ(Pick("", comment), 0u);
}

TEST_F(BookTest, NoBookLeavesTheStartPositionOnly) {
  const TemporaryFolder empty;
  book->m_folders = {empty.Path(), empty.Path() + "/missing"};
  ImportBookLine(*book, "e2e4");
  LoadBook(*book);
  EXPECT_EQ(book->m_counts.size(), 1u);
  EXPECT_EQ(CountAfter(""), 1);
  std::string comment;
  EXPECT_EQ(Pick("", comment), 0u);
}

}  // namespace
