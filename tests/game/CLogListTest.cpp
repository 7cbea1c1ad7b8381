/*
 * Tests CLogList through its public entries and its Add, RemoveLast and Clear calls, reading the
 * entries back as strings oldest first. The tests check that Add keeps its own copy, that
 * RemoveLast on an empty log does nothing, and that the log takes new entries after Clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "states/CLogList.h"

namespace {

// Each entry is dereferenced to get its text, so the returned vector holds the texts in the order
// they were added.
std::vector<std::string> Texts(const CLogList& log) {
  std::vector<std::string> texts;
  for (const auto& entry : log.entries) {
    texts.push_back(*entry);
  }
  return texts;
}

TEST(CLogList, KeepsCopiesInOrderWhateverTheyHold) {
  CLogList log;
  std::string text = "e4";
  log.Add(text);
  // Changing the caller's string after Add leaves the logged "e4" as it was, because Add stores
  // its own copy.
  text = "changed after adding";
  log.Add("e5");
  log.Add("e5");
  log.Add("");
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"e4", "e5", "e5", ""}));
}

TEST(CLogList, RemoveLastTakesFromTheEndAndStopsAtEmpty) {
  CLogList log;
  log.Add("e4");
  log.Add("e5");
  log.Add("Nf3");
  log.RemoveLast();
  log.RemoveLast();
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"e4"}));
  // One-player undo removes two entries; a shorter log just ends up empty.
  log.RemoveLast();
  // This fourth RemoveLast hits an already empty log and must leave it empty without failing.
  log.RemoveLast();
  EXPECT_TRUE(log.entries.empty());
  log.Add("d4");
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"d4"}));
}

TEST(CLogList, ClearEmptiesTheLog) {
  CLogList log;
  log.Clear();
  for (int i = 0; i < 300; ++i) {
    log.Add("Qxf7+");
  }
  log.Clear();
  EXPECT_TRUE(log.entries.empty());
  log.Add("e4");
  EXPECT_EQ(log.entries.size(), 1u);
}

}  // namespace
