/*
 * Checks which undo entries IsWellFormedUndoEntry accepts, using a table of move text, captured
 * piece type and promotion type, and checks that EraseUndoEntries cuts a list from a given entry
 * to its end.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "states/UndoEntry.h"

namespace {

struct EntryCase {
  UndoEntry entry;
  bool wellFormed;
};

// gtest calls this PrintTo to name a failing case by its move text and two numbers instead of
// dumping the struct's bytes.
void PrintTo(const EntryCase& c, std::ostream* out) {
  *out << '"' << c.entry.hod << "\" kill " << c.entry.kill << " queen " << c.entry.queen;
}

class UndoEntryForms : public testing::TestWithParam<EntryCase> {};

TEST_P(UndoEntryForms, OnlyWhatTheBoardRecordsIsWellFormed) {
  EXPECT_EQ(IsWellFormedUndoEntry(GetParam().entry), GetParam().wellFormed);
}

// The accepted rows show the allowed forms: four lower-case square characters, five with a
// lower-case promotion letter, or eight characters. Kill may be -1 to 5 and queen may be 0 or 2 to
// 5, so 1, 6 and -1 are refused as promotion types. A five-byte string with an embedded zero byte
// is refused like any other malformed text.
INSTANTIATE_TEST_SUITE_P(
    Table, UndoEntryForms,
    testing::Values(
        // What the board records.
        EntryCase{{"e2e4", -1, 0}, true}, EntryCase{{"a1h8", 5, 0}, true},
        EntryCase{{"e7e8q", -1, 2}, true}, EntryCase{{"b2a1n", 3, 4}, true},
        EntryCase{{"g7g8r", 0, 3}, true}, EntryCase{{"c2c1b", -1, 5}, true},
        EntryCase{{"e1g1h1f1", -1, 0}, true}, EntryCase{{"d8b8a8c8", -1, 0}, true},
        EntryCase{{"e4d5", 0, 0}, true}, EntryCase{{"e4d5", 1, 0}, true},
        // Text that would index outside the board.
        EntryCase{{"", -1, 0}, false}, EntryCase{{"e2e", -1, 0}, false},
        EntryCase{{"i2e4", -1, 0}, false}, EntryCase{{"e0e4", -1, 0}, false},
        EntryCase{{"e2e9", -1, 0}, false}, EntryCase{{"E2E4", -1, 0}, false},
        EntryCase{{"e2e4x", -1, 0}, false}, EntryCase{{"e7e8Q", -1, 2}, false},
        EntryCase{{"e7e8k", -1, 2}, false}, EntryCase{{"e1g1h1", -1, 0}, false},
        EntryCase{{"e1g1h1f", -1, 0}, false}, EntryCase{{"e1g1h1f9", -1, 0}, false},
        EntryCase{{"e1g1h1f1q", -1, 0}, false}, EntryCase{{std::string(100, 'e'), -1, 0}, false},
        EntryCase{{std::string("e2\0e4", 5), -1, 0}, false},
        // Piece types that do not exist.
        EntryCase{{"e2e4", -2, 0}, false}, EntryCase{{"e2e4", 6, 0}, false},
        EntryCase{{"e7e8q", -1, 1}, false}, EntryCase{{"e7e8q", -1, 6}, false},
        EntryCase{{"e7e8q", -1, -1}, false}));

// Erasing from begin() of an empty list must do nothing, since begin() equals end() there.
TEST(EraseUndoEntries, ErasesFromTheGivenEntryToTheEnd) {
  std::vector<UndoEntry> list = {{"e2e4", -1, 0}, {"e7e5", -1, 0}, {"g1f3", -1, 0}};
  EraseUndoEntries(list, list.begin() + 1);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].hod, "e2e4");
  EraseUndoEntries(list, list.begin());
  EXPECT_TRUE(list.empty());
  EraseUndoEntries(list, list.begin());
  EXPECT_TRUE(list.empty());
}

}  // namespace
