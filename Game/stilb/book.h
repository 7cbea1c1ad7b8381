#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "stilb/position.h"

// A book holds at most this many positions, some 46 MB in memory: reading stops there, so
// that no file can make the book take hundreds of megabytes. A player's book of tens of
// thousands of games fits.
inline constexpr size_t kMostBookPositions = 750000;

// The opening book: how often each position was reached in a collection of games. The
// engine answers a book position at once, picking among the moves that lead to stored
// positions at random, in proportion to their counts.
//
// "book.bin" holds 12-byte records: the position's FullKey (8 bytes) and a count (4 bytes,
// signed), both little-endian. "book.txt" holds games as lines of moves from the start
// position, separated by single spaces, in coordinate text or SAN.
//
// The game's book (g_book) is loaded once per run by the first search that consults it, on
// the engine's thread; later searches only read its counts. PickBookMove works on the book's
// scratch position, so one search at a time may ask a book.
struct Book {
  // Folders searched in order for "book.bin", then "book.txt": the documents folder (the
  // player's own book) before the resource folder (the shipped one).
  std::vector<std::string> m_folders;
  // Position key (FullKey) to count. 64-bit, so that no file can overflow a sum.
  std::map<uint64_t, int64_t> m_counts;
  // Scratch position while the book is built and while moves are picked.
  Position m_position = {};
  // The most positions the book may hold (see kMostBookPositions).
  size_t m_mostPositions = kMostBookPositions;
  // Whether LoadBook has run: LoadBookOnce reads the files only the first time.
  bool m_loaded = false;
};

// A line of "book.txt" longer than this is no game (a game's line holds a few kilobytes): it
// is read in pieces of this size, each a game of its own, so that reading a file of one
// endless line takes bounded memory.
inline constexpr size_t kMaxBookLineBytes = 64 * 1024;

// A book file larger than this is no opening book (a book of half a million games is about a
// third of it): it is skipped unread, so that no file can make the book take gigabytes.
inline constexpr long long kLargestBookBytes = 32LL * 1024 * 1024;

// Empties the book and loads it from the first book file in the search order that gives a
// move in the start position; a file that gives none (empty, cut short, random), that is
// larger than kLargestBookBytes, or a "book.bin" with a bad record, is skipped with a console
// line naming it. Reports on the console what it read.
void LoadBook(Book& book);

// LoadBook from folders, unless the book was loaded from these folders before: the files are
// read once per run, not for every new board screen. A new Book{} is loaded afresh.
void LoadBookOnce(Book& book, const std::vector<std::string>& folders);

// Empties the book but for the start position, which keeps a count of 1.
void ClearBook(Book& book);

enum class BookFile { kNotFound, kRefused, kRead };

// Adds the records of a "book.bin" file. kNotFound when it is not a regular file that can be
// opened; kRefused, adding nothing, when a record counts less than 1 (no book counts a
// position it never reached, and a random file soon holds such a record). A trailing
// fragment shorter than a record is ignored.
BookFile ReadBinaryBook(Book& book, const std::string& path);

// Plays one game line from the start position and counts every position it reaches.
// Unknown and illegal moves are skipped; an empty token (two blanks in a row) ends the line,
// and so does a full book.
void ImportBookLine(Book& book, const std::string& line);

// A book move for pos, or 0 when the book has none. comment receives the book moves in
// SAN with their shares ("e4 50%, d4 25%, c4 25%"), or nothing. pos is not changed; the
// choice draws from the engine's random generator.
Move PickBookMove(Book& book, const Position& pos, std::string& comment);
