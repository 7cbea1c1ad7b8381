/*
 * Decides whether the game has ended: it tries moves until one is legal, then checks material and
 * repetitions while play goes on, or check when no move remains.
 */
#include "stilb/gameresult.h"

#include "stilb/material.h"
#include "stilb/movegen.h"

bool HasLegalMove(Position& pos) {
  MoveList list;
  GenerateAllMoves(list, pos);
  for (int i = 0; i < list.count; ++i) {
    // The first move DoMove accepts proves a legal move; it is undone at once so the position
    // comes back unchanged.
    if (DoMove(pos, list.moves[i].move)) {
      UndoMove(pos);
      return true;
    }
  }
  return false;
}

int GameResultText(Position& pos, std::string& text) {
  if (HasLegalMove(pos)) {
    if (ClassifyMaterial(pos) == MATERIAL_NO_WIN) {
      text = "1/2-1/2 {Draw: material}";
      return 1;
    }
    if (CountRepetitions(pos) >= 3) {
      text = "1/2-1/2 {Draw: 3rd repetition}";
      return 1;
    }
    return 0;
  }
  if (IsSideToMoveInCheck(pos)) {
    text = pos.m_side == WHITE ? "0-1 {Black mates}" : "1-0 {White mates}";
  } else {
    text = "1/2-1/2 {Draw: stalemate}";
  }
  return 1;
}
