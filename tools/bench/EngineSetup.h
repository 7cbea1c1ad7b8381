#pragma once

#include <string>

#include "stilb/position.h"

// Builds the engine's tables (once per run) and reads a position text into pos; the word
// "startpos" stands for the start position. Prints a message naming the text and answers
// false when the engine refuses it.
bool ReadBenchPosition(Position& pos, const std::string& text);

// Reads a search depth of 1 to 20; prints a message naming the text and answers false for
// anything else.
bool ReadBenchDepth(const std::string& text, int& depth);
