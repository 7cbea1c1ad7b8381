#pragma once

// Whether the game is over: mate, stalemate, insufficient material, third repetition.

#include <string>

#include "stilb/position.h"

// Whether the side to move has a legal move: without one it is mate or stalemate. Tries
// moves, and leaves the position as it found it.
bool HasLegalMove(Position& pos);

// 1 and the result text when the game is over in pos, 0 (text untouched) when it is not.
// Tries moves to find a legal one, and leaves the position as it found it.
int GameResultText(Position& pos, std::string& text);
