#pragma once

// The commands the engine obeys on standard input while it searches: "quit", "isready",
// "?", "stop", "new", "result" and "setoption name MultiPV value N".

#include "stilb/search.h"

// Reads and obeys at most one command line, and only once an iteration has finished, so
// that there is always a move to play when a command stops the search.
void HandleInputWhileSearching(Search& search);
