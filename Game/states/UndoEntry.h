#pragma once

#include <string>
#include <vector>

// One move of the game in progress, as the board recorded it.
struct UndoEntry {
  // Coordinate text in the board's orientation: "e2e4", with a promotion letter "e7e8q", or
  // for castling the king's move then the rook's, "e1g1h1f1".
  std::string hod;
  int kill = -1;  // type of the piece captured (0 pawn to 5 bishop), -1 for none
  int queen = 0;  // piece a pawn promotes to (2 queen, 3 rook, 4 knight, 5 bishop), 0 for none

  bool operator==(const UndoEntry&) const = default;
};

// The moves of the game in progress, first move first; empty when no game is in progress.
extern std::vector<UndoEntry> g_undoList;

// Erases the entries of `list` from `first` to the end.
void EraseUndoEntries(std::vector<UndoEntry>& list, std::vector<UndoEntry>::iterator first);

// Whether an entry is one the board could have recorded, so that replaying it can neither
// index outside the board nor pick a piece or image that does not exist.
bool IsWellFormedUndoEntry(const UndoEntry& entry);
