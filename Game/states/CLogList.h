#pragma once

#include <memory>
#include <string>
#include <vector>

// The moves of the game on the board, as the engine wrote them in algebraic notation, first
// move first: entry i is move i / 2 + 1, White's when i is even. Never saved; the board
// rebuilds it from the saved game.
class CLogList {
 public:
  CLogList() = default;
  virtual ~CLogList() = default;
  CLogList(const CLogList&) = delete;
  CLogList& operator=(const CLogList&) = delete;

  // Appends a copy of `text`, whatever it holds.
  void Add(const std::string& text);
  // Removes the last entry; does nothing on an empty log.
  void RemoveLast();
  void Clear();

  // Read directly by the move log screen.
  std::vector<std::unique_ptr<std::string>> entries;
};

// The one move log, alive from program load to exit.
extern CLogList g_moveLog;
