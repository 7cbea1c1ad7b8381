/*
 * Declares the transposition-table entry and its type flags, the search and evaluation parameter
 * records, and the book. It also declares the table, ordering, exchange, evaluation and book
 * functions defined alongside them.
 */
#pragma once

// Stand-ins for the table, ordering, book and search parameters until the knowledge
// branch lands them. Removed at that merge.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "stilb/movegen.h"
#include "stilb/position.h"

struct Search;

inline constexpr int32_t CHECKMATE_SCORE = 32768;

// The types occupy the high four bits of flags, so the age, 0 to 15, can sit in the low four
// without colliding.
enum : uint8_t { HASH_ALPHA = 0x10, HASH_BETA = 0x20, HASH_EXACT = 0x40 };

// keyLow and keyHigh are the two halves of FullKey; flags 0 marks a slot that was never written.
struct HashEntry {
  int8_t depth;
  int32_t score;
  uint32_t keyLow;
  uint32_t keyHigh;
  Move move;
  uint8_t flags;
};

struct SearchParams {
  int32_t NullMoveReduction = 3;
  int32_t NullMoveMinDepth = 2;
  int32_t PruningMargin1 = 50;
  int32_t PruningMargin2 = 350;
  int32_t PruningMargin3 = 550;
  int32_t LmrMinDepth = 3;
  int32_t LmrMinMoveNumber = 4;
};
extern SearchParams g_searchParams;

void ResizeHashTable(Search& search, double megabytes);
const HashEntry* ProbeHashTable(const Search& search);
void StoreHashEntry(Search& search, Move move, int32_t depth, int32_t score, int type, int32_t ply);
int32_t ScoreFromTable(int32_t score, int32_t ply);

void ScoreMovesForOrdering(Search& search, MoveList& list, Move hashMove, int ply);
void ScoreCapturesForOrdering(Search& search, MoveList& list);
int32_t ExchangeValueOfMove(const Position& pos, Move move);

struct EvalWeights {
  int32_t Material = 50;
  int32_t BoardControl = 50;
  int32_t Mobility = 50;
  int32_t PawnStruct = 50;
  int32_t PawnPassed = 50;
  int32_t KingSafety = 50;
  int32_t LazyEvalMargin = 400;
  int32_t DrawScore = 0;
};
extern EvalWeights g_evalWeights;
int32_t EvaluatePosition(const Position& pos, int32_t alpha, int32_t beta);

struct Book {
  std::string path;
  // Keyed by the FullKey of the position reached; PickBookMove reads only whether a key is
  // present.
  std::map<uint64_t, int32_t> counts;
};
Move PickBookMove(Book& book, Position& pos, std::string& comment);
