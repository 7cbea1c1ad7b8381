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

// RebuildSharedEngineTables, then ResetEngineCopy.
void RestartEngineCopy(Search& search, Position& pos, const IniMap& settings, bool smallDevice);

// The process-wide part of an engine start: sets up the console, builds the attack, key and
// evaluation tables (the first time only: they never change) and reseeds the random generator
// from the clock. Every search reads them: main thread, and only while no search runs.
void RebuildSharedEngineTables();

// The copy's own part: gives its searcher a fresh table of "HashMB" megabytes (by default 16
// on a small device, else 32) and puts its position at the start of a game. Touches nothing
// shared, so it may run on the thread that searches the copy next.
void ResetEngineCopy(Search& search, Position& pos, const IniMap& settings, bool smallDevice);

// Makes the move that text names (coordinate text in the engine's orientation) on pos.
// True when it was legal and made, with notation set to its algebraic notation without a
// check mark; false, with pos and notation untouched, otherwise.
bool MakeTextMove(Position& pos, const std::string& text, std::string& notation);
