#pragma once

// What the two engine copies (the computer opponent and the hint) do alike: start from the
// settings file, and make a move given as text on their own position.

#include <string>

#include "stilb/inifile.h"
#include "stilb/position.h"
#include "stilb/search.h"

// "Stilb.ini" from the current directory, else from the resource folder; empty when
// neither can be read.
IniMap ReadEngineSettings();

// Sets up the console, rebuilds the process-wide attack, key and evaluation tables, gives the
// copy's searcher a fresh table of "HashMB" megabytes (by default 16 on a small device, else 32),
// reseeds the random generator from the clock and puts the copy's position at the start of a game.
void RestartEngineCopy(Search& search, Position& pos, const IniMap& settings, bool smallDevice);

// Makes the move that text names (coordinate text in the engine's orientation) on pos.
// True when it was legal and made, with notation set to its algebraic notation without a
// check mark; false, with pos and notation untouched, otherwise.
bool MakeTextMove(Position& pos, const std::string& text, std::string& notation);
