/*
 * Counts the leaves of the legal move tree by making every generated move and recursing on those
 * that DoMove accepts. It also lists positions with their known counts to compare against.
 */
#include "stilb/perft.h"

#include "stilb/movegen.h"

uint64_t Perft(Position& pos, int depth) {
  if (depth <= 0) {
    return 1;
  }
  MoveList list;
  GenerateAllMoves(list, pos);
  // Computed once per node, so that DoMove can skip the full king test for moves that cannot
  // uncover a line.
  const bool inCheck = IsSideToMoveInCheck(pos) != 0;
  uint64_t leaves = 0;
  for (int i = 0; i < list.count; ++i) {
    if (!DoMove(pos, list.moves[i].move, inCheck)) {
      continue;
    }
    leaves += depth == 1 ? 1 : Perft(pos, depth - 1);
    UndoMove(pos);
  }
  return leaves;
}

// leaves[i] is the count at depth i + 1, filled for the first depths entries: the start position
// gives 20 at depth 1 and 400 at depth 2.
const PerftCase PERFT_SUITE[PERFT_SUITE_SIZE] = {
    {"start",
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     6,
     {20, 400, 8902, 197281, 4865609, 119060324}},
    {"castling and pins",
     "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
     5,
     {48, 2039, 97862, 4085603, 193690690}},
    {"rook ending",
     "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
     6,
     {14, 191, 2812, 43238, 674624, 11030083}},
    {"promotions",
     "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
     5,
     {6, 264, 9467, 422333, 15833292}},
    {"discovered checks",
     "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
     5,
     {44, 1486, 62379, 2103487, 89941194}},
    {"middle game",
     "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
     5,
     {46, 2079, 89890, 3894594, 164075551}},
};
