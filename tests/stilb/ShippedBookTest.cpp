/*
 * Checks the opening book shipped in the source tree's data folder. Every line must be distinct,
 * hold 6 to 16 moves in coordinate text with single blanks, and be legal from the start position.
 * Loading the book from the resource folder must count every position the lines reach, and seeded
 * picks must vary White's first move and the answers to e4, d4 and c4.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "KnowledgeTestSupport.h"
#include "stilb/book.h"
#include "stilb/fen.h"
#include "stilb/hashkeys.h"
#include "stilb/notation.h"

namespace {

// An unset variable gives an empty string, so the path becomes "/data/book.txt".
std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::vector<std::string> ShippedLines() {
  const std::string path = FromEnvironment("CHESS_SOURCE_DIR") + "/data/book.txt";
  std::ifstream file(path);
  // An EXPECT, not an ASSERT: an unreadable file fails the test, but the caller still gets an
  // empty list and runs on.
  EXPECT_TRUE(file.good()) << "cannot read " << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    lines.push_back(line);
  }
  return lines;
}

// From and to square, and an optional promotion letter: e2e4, e7e8q.
bool IsCoordinateText(const std::string& text) {
  const auto square = [&](size_t i) {
    return text[i] >= 'a' && text[i] <= 'h' && text[i + 1] >= '1' && text[i + 1] <= '8';
  };
  // The length is checked first, so square() never reads past the end of short text; e7e8q passes,
  // while e7e8k and e2e4x fail.
  return (text.size() == 4 ||
          (text.size() == 5 && std::string("nbrq").find(text[4]) != std::string::npos)) &&
         square(0) && square(2);
}

TEST(ShippedBook, EveryMoveOfEveryLineIsLegalCoordinateText) {
  BuildEngineTables();
  const std::vector<std::string> lines = ShippedLines();
  EXPECT_GE(lines.size(), 150u);
  std::set<std::string> distinct;
  auto pos = TestPosition(START_POSITION_TEXT);
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    SCOPED_TRACE("book.txt line " + std::to_string(n + 1) + ": " + line);
    EXPECT_TRUE(distinct.insert(line).second) << "a line twice";
    const std::vector<std::string> moves = MovesOfLine(line);
    EXPECT_GE(moves.size(), 6u);
    EXPECT_LE(moves.size(), 16u);
    // Each move is four characters plus a blank, except the last: six moves give 6 * 5 - 1 = 29
    // characters, so a doubled blank or trailing character breaks the equality.
    EXPECT_EQ(line.size(), moves.size() * 5 - 1) << "single blanks, no stray characters";
    SetStartPosition(*pos);
    for (const std::string& text : moves) {
      ASSERT_TRUE(IsCoordinateText(text)) << text;
      const Move move = TextToMove(text, *pos);
      ASSERT_NE(move, 0u) << text << " is no move in " << PositionToFen(*pos);
      // Round trip: the text must be exactly how the engine writes that move back.
      ASSERT_EQ(MoveToCoordinateText(move), text);
      ASSERT_EQ(DoMove(*pos, move), 1) << text << " is illegal in " << PositionToFen(*pos);
    }
  }
}

TEST(ShippedBook, LoadsFromTheResourceFolderAndVariesTheOpening) {
  BuildEngineTables();
  auto book = std::make_unique<Book>();
  book->m_folders = {FromEnvironment("CHESS_RESOURCES")};
  LoadBook(*book);

  // Every position of every line was counted: the import accepted every move.
  std::set<uint64_t> reached;
  auto pos = TestPosition(START_POSITION_TEXT);
  reached.insert(FullKey(*pos));
  for (const std::string& line : ShippedLines()) {
    SetStartPosition(*pos);
    for (const std::string& text : MovesOfLine(line)) {
      DoMove(*pos, TextToMove(text, *pos));
      reached.insert(FullKey(*pos));
      ASSERT_GT(book->m_counts.count(FullKey(*pos)), 0u) << line;
    }
  }
  // Equal sizes mean the book holds no position beyond those the lines reach, starting position
  // included.
  EXPECT_EQ(book->m_counts.size(), reached.size());

  // White's first moves and Black's answers to the main ones vary.
  std::string comment;
  std::set<std::string> firstMoves;
  // With a fixed seed, the 200 picks are the same on every run.
  SeedRandom(1);
  SetStartPosition(*pos);
  for (int i = 0; i < 200; ++i) {
    firstMoves.insert(MoveToCoordinateText(PickBookMove(*book, *pos, comment)));
  }
  EXPECT_GE(firstMoves.size(), 4u) << comment;
  for (const char* first : {"e2e4", "d2d4", "c2c4"}) {
    SetStartPosition(*pos);
    PlayMoves(*pos, {first});
    std::set<std::string> answers;
    for (int i = 0; i < 200; ++i) {
      answers.insert(MoveToCoordinateText(PickBookMove(*book, *pos, comment)));
    }
    EXPECT_GE(answers.size(), 3u) << first << ": " << comment;
  }
}

}  // namespace
