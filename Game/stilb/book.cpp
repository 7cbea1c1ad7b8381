#include "stilb/book.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>

#include "stilb/fen.h"
#include "stilb/filepath.h"
#include "stilb/keysort.h"
#include "stilb/movegen.h"
#include "stilb/notation.h"
#include "stilb/regularfile.h"
#include "stilb/tokens.h"

namespace {

constexpr char kBinaryBookName[] = "book.bin";
constexpr char kTextBookName[] = "book.txt";
constexpr size_t kRecordBytes = 12;

struct Candidate {
  Move move;
  int64_t count;
};

// Counts saturate instead of wrapping, whatever a file holds.
int64_t SaturatedSum(int64_t a, int64_t b) {
  int64_t sum;
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return sum;
}

bool IsFull(const Book& book) {
  return book.m_counts.size() >= book.m_mostPositions;
}

using CountEntry = std::map<uint64_t, int64_t>::iterator;

// Adds count to the key's entry, given at, the first entry not below the key; false, adding
// nothing, when the key is new and the book is full. Leaves at on the entry after the key.
bool AddCountAt(Book& book, uint64_t key, int64_t count, CountEntry& at) {
  if (at == book.m_counts.end() || at->first != key) {
    if (IsFull(book)) {
      return false;
    }
    at = book.m_counts.emplace_hint(at, key, 0);
  }
  at->second = SaturatedSum(at->second, count);
  ++at;
  return true;
}

uint64_t LittleEndian(const unsigned char* bytes, int size) {
  uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

int KeyCount(const Book& book) {
  return static_cast<int>(book.m_counts.size());
}

// Moves at, an entry not above key, to the first entry not below it: a few steps when the
// keys come in order and close together, a search of the map when they are far apart.
void SeekEntry(Book& book, uint64_t key, CountEntry& at) {
  constexpr int kSteps = 8;
  for (int step = 0; step < kSteps; ++step) {
    if (at == book.m_counts.end() || at->first >= key) {
      return;
    }
    ++at;
  }
  if (at != book.m_counts.end() && at->first < key) {
    at = book.m_counts.lower_bound(key);
  }
}

// Adds a count of 1 for every key; false when a new key found the book full and was left out.
// Sorted, each key goes in beside the one before it, so that a whole book costs a sort and
// one pass instead of a search of the map per key.
bool AddKeyCounts(Book& book, std::vector<uint64_t>& keys) {
  SortByKey(keys, [](uint64_t key) { return key; });
  CountEntry next = book.m_counts.begin();  // the first entry not below the key being added
  bool added = true;
  for (size_t i = 0; i < keys.size();) {
    const uint64_t key = keys[i];
    int64_t count = 0;
    for (; i < keys.size() && keys[i] == key; ++i) {
      ++count;
    }
    SeekEntry(book, key, next);
    added = AddCountAt(book, key, count, next) && added;
  }
  keys.clear();
  return added;
}

// Keys are added in batches of at most this many (4 MB, and as much again while they are
// sorted), which bounds the memory they take on their way into the book.
constexpr size_t kKeysPerBatch = size_t{1} << 19;

// A record of "book.bin" with its place in the batch being added.
struct BookRecord {
  uint64_t key;
  int32_t count;
  uint32_t order;
};

// A position's count while a "book.bin" is read.
struct PositionCount {
  uint64_t key;
  int64_t count;
};

// The place in the batch (sorted by key) of the first record whose position finds the book
// full, or the batch's size when all fit. The first record of a key in the sorted batch is the
// first of that key in the file.
uint32_t FirstRecordNotFitting(const std::vector<PositionCount>& counts,
                               const std::vector<BookRecord>& records, size_t mostPositions) {
  const size_t room = mostPositions - std::min(mostPositions, counts.size());
  const auto size = static_cast<uint32_t>(records.size());
  if (records.size() <= room) {
    return size;
  }
  std::vector<uint32_t> newKeysFirstOrders;
  size_t known = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const uint64_t key = records[i].key;
    if (i > 0 && records[i - 1].key == key) {
      continue;
    }
    while (known < counts.size() && counts[known].key < key) {
      ++known;
    }
    if (known == counts.size() || counts[known].key != key) {
      newKeysFirstOrders.push_back(records[i].order);
    }
  }
  if (newKeysFirstOrders.size() <= room) {
    return size;
  }
  const auto nth = newKeysFirstOrders.begin() + static_cast<std::ptrdiff_t>(room);
  std::nth_element(newKeysFirstOrders.begin(), nth, newKeysFirstOrders.end());
  return *nth;
}

// Adds a batch of records, read in file order, to counts, which are sorted by key, in one pass
// over both in key order: a whole book costs a sort and these passes instead of a search of the
// map per record. When a new position finds the book full, the records from it on are left
// out and the answer is false, as if they had been added one by one until then.
bool MergeRecords(std::vector<PositionCount>& counts, std::vector<BookRecord>& records,
                  size_t mostPositions) {
  SortByKey(records, [](const BookRecord& record) { return record.key; });
  const uint32_t stop = FirstRecordNotFitting(counts, records, mostPositions);
  std::vector<PositionCount> merged;
  merged.reserve(counts.size() + records.size());
  size_t known = 0;
  for (size_t i = 0; i < records.size();) {
    const uint64_t key = records[i].key;
    int64_t count = 0;
    bool counted = false;
    for (; i < records.size() && records[i].key == key; ++i) {
      if (records[i].order < stop) {
        count = SaturatedSum(count, records[i].count);
        counted = true;
      }
    }
    while (known < counts.size() && counts[known].key < key) {
      merged.push_back(counts[known++]);
    }
    if (known < counts.size() && counts[known].key == key) {
      merged.push_back({key, SaturatedSum(counts[known++].count, count)});
    } else if (counted) {
      merged.push_back({key, count});
    }
  }
  merged.insert(merged.end(), counts.begin() + static_cast<std::ptrdiff_t>(known), counts.end());
  counts.swap(merged);
  const bool whole = stop == records.size();
  records.clear();
  return whole;
}

// How many keys may wait before they are added: never more than the book has room for, so
// that a full book keeps the positions that come first in the file, and a full book takes
// them one by one, so that reading stops at the first new one.
size_t KeysBeforeAdding(const Book& book) {
  const size_t room = book.m_mostPositions - std::min(book.m_mostPositions, book.m_counts.size());
  return std::min(kKeysPerBatch, room);
}

// Plays one game line on the book's scratch position, which stands at the start position,
// and collects the key of every position it reaches, adding them to the book in batches;
// then brings the position back to the start. Taking the moves back costs far less than
// reading the start position again, which matters in a book of hundreds of thousands of
// lines; only a line longer than the undo stack needs the reading.
// Returns false when a new position found the book full, which ends the line.
bool PlayBookLine(Book& book, const std::string& line, std::vector<uint64_t>& keys) {
  Position& pos = book.m_position;
  int made = 0;
  bool reading = true;
  TokenReader tokens(line);
  for (std::string token = tokens.Next(); reading && !token.empty(); token = tokens.Next()) {
    const Move move = TextToMove(token, pos);
    if (move != 0 && DoMove(pos, move) == 1) {
      keys.push_back(FullKey(pos));
      ++made;
    }
    if (keys.size() >= KeysBeforeAdding(book)) {
      reading = AddKeyCounts(book, keys);
    }
  }
  if (pos.m_undoCount != made) {
    SetStartPosition(pos);
  } else {
    for (; made > 0; --made) {
      UndoMove(pos);
    }
  }
  return reading;
}

void ReportFull(const Book& book, const std::string& path) {
  std::printf("%s holds more than %zu positions; the rest of it is not read\n", path.c_str(),
              book.m_mostPositions);
}

// Imports the lines of an open "book.txt" until a new position finds the book full; false
// then. Lines end at LF or CR, so that neither is left on a line's last move; a line is read
// whole up to kMaxBookLineBytes.
bool ImportTextBook(Book& book, std::FILE* file) {
  SetStartPosition(book.m_position);
  std::vector<uint64_t> keys;
  std::string line;
  bool reading = true;
  const auto endLine = [&] {
    if (!line.empty()) {
      reading = PlayBookLine(book, line, keys);
      line.clear();
    }
  };
  char buffer[1 << 16];
  for (size_t size; reading && (size = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    const char* const stop = buffer + size;
    for (const char* c = buffer; reading && c != stop;) {
      const size_t room = kMaxBookLineBytes - line.size();
      const char* const limit = c + std::min(static_cast<size_t>(stop - c), room);
      const char* const end = std::find_if(c, limit, [](char x) { return x == '\n' || x == '\r'; });
      line.append(c, end);
      if (end != limit) {
        endLine();
        c = end + 1;
      } else if (line.size() == kMaxBookLineBytes) {
        endLine();  // a piece of an overlong line; the rest follows as lines of their own
        c = end;
      } else {
        break;
      }
    }
  }
  if (reading) {
    endLine();
  }
  return AddKeyCounts(book, keys) && reading;
}

BookFile ReadTextBook(Book& book, const std::string& path) {
  const FileHandle file = OpenRegularFile(path);
  if (!file) {
    return BookFile::kNotFound;
  }
  std::printf("reading book.txt...\n");
  if (!ImportTextBook(book, file.get())) {
    ReportFull(book, path);
  }
  std::printf("book.txt: %d nodes\n", KeyCount(book));
  return BookFile::kRead;
}

constexpr size_t kRecordsPerRead = 4096;

// Hands every whole record of an open "book.bin", from its start, to visit(key, count,
// offset) until visit answers false; false then.
template <typename Visit>
bool VisitRecords(std::FILE* file, Visit visit) {
  std::rewind(file);
  unsigned char block[kRecordBytes * kRecordsPerRead];
  long long offset = 0;
  for (size_t records; (records = std::fread(block, kRecordBytes, kRecordsPerRead, file)) > 0;) {
    for (const unsigned char* record = block; record != block + records * kRecordBytes;
         record += kRecordBytes, offset += kRecordBytes) {
      const uint64_t key = LittleEndian(record, 8);
      const auto count = static_cast<int32_t>(static_cast<uint32_t>(LittleEndian(record + 8, 4)));
      if (!visit(key, count, offset)) {
        return false;
      }
    }
  }
  return true;
}

// Checks every record before any is added, so that a random file costs one read, not a
// book of millions of positions built and thrown away.
bool HasOnlyGoodRecords(std::FILE* file, const std::string& path) {
  return VisitRecords(file, [&](uint64_t, int32_t count, long long offset) {
    if (count >= 1) {
      return true;
    }
    std::printf("%s: the record at byte %lld counts %d, below 1; the next book is used\n",
                path.c_str(), offset, count);
    return false;
  });
}

// Highest count first; equal counts keep the order of the move generator.
void SortByCount(Candidate* candidates, int count) {
  for (int i = 1; i < count; ++i) {
    const Candidate moving = candidates[i];
    int j = i;
    for (; j > 0 && candidates[j - 1].count < moving.count; --j) {
      candidates[j] = candidates[j - 1];
    }
    candidates[j] = moving;
  }
}

// The moves of pos that lead to a position the book counts above 0, with their counts, in
// generation order; returns their total. Uses the book's scratch position, left at pos.
int64_t CollectCandidates(Book& book, const Position& pos, Candidate* candidates, int& count) {
  Position& scratch = book.m_position;
  scratch = pos;
  MoveList list;
  GenerateAllMoves(list, scratch);
  count = 0;
  int64_t total = 0;
  for (int i = 0; i < list.count; ++i) {
    const Move move = list.moves[i].move;
    if (DoMove(scratch, move) != 1) {
      continue;
    }
    const auto found = book.m_counts.find(FullKey(scratch));
    if (found != book.m_counts.end() && found->second > 0) {
      candidates[count++] = {move, found->second};
      total = SaturatedSum(total, found->second);
    }
    UndoMove(scratch);
  }
  return total;
}

// Whether the book gives a move in the start position. An empty, cut or random file gives
// none, and would leave the computer without a single opening.
bool GivesAnOpening(Book& book) {
  const auto start = std::make_unique<Position>();
  SetStartPosition(*start);
  Candidate candidates[MAX_MOVES];
  int count = 0;
  return CollectCandidates(book, *start, candidates, count) >= 1;
}

std::string BookComment(Position& pos, const Candidate* candidates, int count, int64_t total) {
  std::string comment;
  for (int i = 0; i < count; ++i) {
    const int share = static_cast<int>(static_cast<__int128>(candidates[i].count) * 100 / total);
    char text[64];
    std::snprintf(text, sizeof text, "%s %d%c", MoveToSanText(candidates[i].move, pos).c_str(),
                  share, '%');
    if (i > 0) {
      comment += ", ";
    }
    comment += text;
  }
  return comment;
}

}  // namespace

void ClearBook(Book& book) {
  book.m_counts.clear();
  SetStartPosition(book.m_position);
  book.m_counts[FullKey(book.m_position)] = 1;
}

void LoadBook(Book& book) {
  ClearBook(book);
  book.m_loaded = true;
  bool skipped = false;
  const struct {
    const char* name;
    BookFile (*read)(Book&, const std::string&);
  } files[] = {{kBinaryBookName, ReadBinaryBook}, {kTextBookName, ReadTextBook}};
  for (const std::string& folder : book.m_folders) {
    for (const auto& file : files) {
      const std::string path = JoinPath(folder, file.name);
      struct stat status;
      if (stat(path.c_str(), &status) == 0 && status.st_size > kLargestBookBytes) {
        std::printf("%s is larger than any opening book (%lld bytes); the next book is used\n",
                    path.c_str(), static_cast<long long>(status.st_size));
        skipped = true;
        continue;
      }
      const BookFile read = file.read(book, path);
      if (read != BookFile::kRead) {
        skipped = skipped || read == BookFile::kRefused;
        continue;
      }
      if (GivesAnOpening(book)) {
        return;
      }
      std::printf("%s gives no move from the start position; the next book is used\n",
                  path.c_str());
      ClearBook(book);
      skipped = true;
    }
  }
  std::printf(skipped ? "no usable book; the computer plays without one\n"
                      : "book.txt not found\n");
}

void LoadBookOnce(Book& book, const std::vector<std::string>& folders) {
  if (book.m_loaded && book.m_folders == folders) {
    return;
  }
  book.m_folders = folders;
  LoadBook(book);
}

BookFile ReadBinaryBook(Book& book, const std::string& path) {
  const FileHandle file = OpenRegularFile(path);
  if (!file) {
    std::printf("can't open %s\n", path.c_str());
    return BookFile::kNotFound;
  }
  if (!HasOnlyGoodRecords(file.get(), path)) {
    return BookFile::kRefused;
  }
  // The map's nodes lie all over memory: the counts are gathered in an array and the map is
  // built from it once, in key order.
  std::vector<PositionCount> counts;
  counts.reserve(book.m_counts.size());
  for (const auto& [key, count] : book.m_counts) {
    counts.push_back({key, count});
  }
  std::vector<BookRecord> records;
  bool whole = VisitRecords(file.get(), [&](uint64_t key, int32_t count, long long) {
    records.push_back({key, count, static_cast<uint32_t>(records.size())});
    return records.size() < kKeysPerBatch || MergeRecords(counts, records, book.m_mostPositions);
  });
  whole = whole && MergeRecords(counts, records, book.m_mostPositions);
  book.m_counts.clear();
  for (const PositionCount& entry : counts) {
    book.m_counts.emplace_hint(book.m_counts.end(), entry.key, entry.count);
  }
  if (!whole) {
    ReportFull(book, path);
  }
  std::printf("%s: %d nodes\n", path.c_str(), KeyCount(book));
  return BookFile::kRead;
}

void ImportBookLine(Book& book, const std::string& line) {
  SetStartPosition(book.m_position);
  std::vector<uint64_t> keys;
  PlayBookLine(book, line, keys);
  AddKeyCounts(book, keys);
}

Move PickBookMove(Book& book, const Position& pos, std::string& comment) {
  comment.clear();
  if (book.m_counts.find(FullKey(pos)) == book.m_counts.end()) {
    return 0;
  }
  Candidate candidates[MAX_MOVES];
  int count = 0;
  const int64_t total = CollectCandidates(book, pos, candidates, count);
  if (total < 1) {
    return 0;
  }
  SortByCount(candidates, count);
  comment = BookComment(book.m_position, candidates, count, total);
  // Each candidate is chosen with probability count / total.
  uint64_t draw = NextRandom64() % static_cast<uint64_t>(total);
  for (int i = 0; i < count; ++i) {
    const uint64_t weight = static_cast<uint64_t>(candidates[i].count);
    if (draw < weight) {
      return candidates[i].move;
    }
    draw -= weight;
  }
  return candidates[count - 1].move;
}
