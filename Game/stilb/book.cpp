#include "stilb/book.h"

#include <cstdio>
#include <limits>

#include "stilb/fen.h"
#include "stilb/filepath.h"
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

void AddCount(Book& book, uint64_t key, int64_t count) {
  int64_t& stored = book.m_counts[key];
  stored = SaturatedSum(stored, count);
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

// Imports every line of an open "book.txt". Lines end at LF or CR, so that neither is
// left on a line's last move; a line of any length is read whole.
void ImportTextBook(Book& book, std::FILE* file) {
  std::string line;
  for (int c = std::getc(file);; c = std::getc(file)) {
    if (c == EOF || c == '\n' || c == '\r') {
      if (!line.empty()) {
        ImportBookLine(book, line);
        line.clear();
      }
      if (c == EOF) {
        return;
      }
    } else {
      line.push_back(static_cast<char>(c));
    }
  }
}

bool ReadTextBook(Book& book, const std::string& path) {
  const FileHandle file = OpenRegularFile(path);
  if (!file) {
    return false;
  }
  std::printf("reading book.txt...\n");
  ImportTextBook(book, file.get());
  std::printf("book.txt: %d nodes\n", KeyCount(book));
  return true;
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
  for (const std::string& folder : book.m_folders) {
    if (ReadBinaryBook(book, JoinPath(folder, kBinaryBookName)) ||
        ReadTextBook(book, JoinPath(folder, kTextBookName))) {
      return;
    }
  }
  std::printf("book.txt not found\n");
}

bool ReadBinaryBook(Book& book, const std::string& path) {
  const FileHandle file = OpenRegularFile(path);
  if (!file) {
    std::printf("can't open %s\n", path.c_str());
    return false;
  }
  unsigned char record[kRecordBytes];
  while (std::fread(record, 1, kRecordBytes, file.get()) == kRecordBytes) {
    const uint64_t key = LittleEndian(record, 8);
    const int32_t count = static_cast<int32_t>(static_cast<uint32_t>(LittleEndian(record + 8, 4)));
    AddCount(book, key, count);
  }
  std::printf("%s: %d nodes\n", path.c_str(), KeyCount(book));
  return true;
}

void ImportBookLine(Book& book, const std::string& line) {
  Position& pos = book.m_position;
  SetStartPosition(pos);
  TokenReader tokens(line);
  for (std::string token = tokens.Next(); !token.empty(); token = tokens.Next()) {
    const Move move = TextToMove(token, pos);
    if (move != 0 && DoMove(pos, move) == 1) {
      AddCount(book, FullKey(pos), 1);
    }
  }
}

Move PickBookMove(Book& book, const Position& pos, std::string& comment) {
  comment.clear();
  if (book.m_counts.find(FullKey(pos)) == book.m_counts.end()) {
    return 0;
  }
  Position& scratch = book.m_position;
  scratch = pos;
  MoveList list;
  GenerateAllMoves(list, scratch);
  Candidate candidates[MAX_MOVES];
  int count = 0;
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
  if (total < 1) {
    return 0;
  }
  SortByCount(candidates, count);
  comment = BookComment(scratch, candidates, count, total);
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
