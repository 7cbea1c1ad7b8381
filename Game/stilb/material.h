#pragma once

// Recognises material that cannot be won by one or both sides.

#include "stilb/position.h"

enum : int {
  MATERIAL_NO_WIN = 0,            // neither side can win
  MATERIAL_WRONG_BISHOP = 1,      // bishop and rook pawn that cannot queen
  MATERIAL_OPPOSITE_BISHOPS = 2,  // bishops on squares of different colour
  MATERIAL_ONLY_BLACK_CAN_WIN = 3,
  MATERIAL_ONLY_WHITE_CAN_WIN = 4,
  MATERIAL_BOTH_CAN_WIN = 5
};

int ClassifyMaterial(const Position& pos);
