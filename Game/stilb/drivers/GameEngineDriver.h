#pragma once

// The computer opponent's engine as the game sees it. The game keeps its own board and
// talks to the engine only through these functions, in move text: four characters of two
// squares ("e2e4", castling as the king's move "e1g1") and an optional promotion letter
// ("a7a8q"), in the board's orientation, which is the engine's turned round when player 1
// plays black. They write the game's result globals, the move log and the saved game.
// Main thread, except SearchComputerMove, which the board runs on the engine's thread.

#include <string>

#include "stilb/position.h"
#include "stilb/search.h"

// The game in progress as the engine sees it; it follows every move the board makes.
extern Position g_pos;
// The opponent's searcher.
extern Search g_search;

// Starts the opponent's engine for a new board screen: the book is to be looked for in
// documentsPath (the documents folder followed by "/", empty when there is none), then in
// the resource folder (ReadOpeningBook); smallDevice chooses the smaller default table. The
// opponent plays at the level of the strength knob (g_strength), its choices seeded from the
// clock. Leaves g_pos at the start position.
void InitGameEngine(const std::string& documentsPath, bool smallDevice);

// Reads the book (g_book) from the folders of the last InitGameEngine, unless it was read from
// them before: once per run, not for every new board screen. The searches that consult the
// book call it first, on the engine's thread, so that reading a player's large book costs the
// first reply its time, never the frame that opens the board. Nothing before the first start.
void ReadOpeningBook();

// Turns move text between the board's and the engine's orientation (its own inverse): with
// player 1 on black, e2e4 <-> d7d5 and a7a8q <-> h2h1q. Characters after the fifth are
// dropped; a text shorter than four characters gives an empty text.
std::string FlipMove(bool playerW, const std::string& text);

// Makes a move chosen on the board (board orientation) in g_pos: 1 when it was legal and
// made, with san set to its algebraic notation ("+" added when a king is in check); 0 when
// it was refused, and nothing changes.
int MakeUserMove(const std::string& text, std::string& san);

// Searches g_pos for the computer's move and makes it: text receives it in board
// orientation, san its algebraic notation ("+" added when a king is in check), and the
// move log gets san. The computer declines to move only when it has no legal move: text
// is then empty, and san and the log are untouched. At a draw that could be claimed (third
// repetition, insufficient material) it prints the result and plays on. Blocks while it
// searches: SearchComputerMove, then ApplyComputerMove.
void MakeComputerMove(std::string& text, std::string& san);

// The search half of MakeComputerMove, for the engine's thread: reads the book when it is due
// (ReadOpeningBook), searches position (a copy of g_pos) with g_search and returns the
// computer's move in the engine's orientation, empty when it has none. Touches neither g_pos
// nor anything of the game.
std::string SearchComputerMove(Position position);

// The main thread's half: makes move (as SearchComputerMove found it for g_pos) in g_pos,
// judges the position, logs the move, and gives it back in board orientation as
// MakeComputerMove does. An empty move changes nothing and gives an empty text.
void ApplyComputerMove(const std::string& move, std::string& text, std::string& san);

// Takes back the last move made in g_pos, however long ago the game began; nothing when
// there is none.
void TakeBackMove();

// Sets the check flag of the side to move in g_pos when it is in check and clears the other
// (after a take-back too); returns whether it is in check.
bool UpdateCheckFlags();

// After each move (byComputer 1 for the computer's): sets the check flag of the side to
// move when it is in check, and plays "check" when it can still move. When it cannot, the
// game has ended: the saved game is emptied and saved, and the result is set. Returns 1
// when the game has just ended.
int UpdateGameStateAfterMove(int byComputer);
