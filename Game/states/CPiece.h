#pragma once

#include <cstdint>

#include "engine/CVector2.h"

// One piece on the board screen: where the board's grid holds it, and its glide from square
// to square. Squares are the board's own (file 0..7 left to right, rank 0..7 bottom to top as
// player 1 sees them). The pieces belong to g_pieces (CBoard.h); the grid only points at
// them. Main thread only.
class CPiece {
 public:
  // Piece types: also the index into a piece picture set and the promotion codes.
  enum Type : int32_t { kPawn = 0, kKing = 1, kQueen = 2, kRook = 3, kKnight = 4, kBishop = 5 };
  // Sides: player 1 at the bottom, player 2 or the computer at the top.
  enum Side : int32_t { kTopSide = 0, kBottomSide = 1 };

  // Stands at (file, rank) in g_board's grid.
  CPiece(int32_t side, int32_t type, int32_t file, int32_t rank);
  CPiece(const CPiece&) = delete;
  CPiece& operator=(const CPiece&) = delete;

  // A forward glide to (toFile, toRank): the grid changes, with captures and the promotion,
  // when it lands.
  void StartMove(int32_t toFile, int32_t toRank, int32_t promotionType);
  // A take-back glide: the grid shows the piece on (toFile, toRank) at once, and nothing is
  // captured there.
  void StartMoveBack(int32_t toFile, int32_t toRank, int32_t promotionType);
  // Lands a glide that has advanced at least one frame, silently.
  void FinishMove();
  // Advances the glide by one frame; the landing of a forward glide knocks.
  void Update();
  void Draw() const;

  int32_t side;
  int32_t type;
  int32_t file;
  int32_t rank;
  int32_t captured = 0;  // taken this frame: the board screen deletes it at the frame's end
  bool raised = false;   // drawn above the others: dragged or gliding
  bool moving = false;
  CVector2 from;  // canvas position of the glide's start square
  CVector2 to;    // canvas position of the glide's target square
  int32_t toFile = 0;
  int32_t toRank = 0;
  bool backwards = false;
  float progress = 0.0f;
  int32_t promotion = 0;  // the type a forward glide gives the piece when it lands
  CVector2 offset;        // canvas pixels from its square: the drag or the glide

 private:
  void Land();
};

// Canvas position of the bottom-left corner of board square (file, rank).
CVector2 SquarePosition(int32_t file, int32_t rank);
