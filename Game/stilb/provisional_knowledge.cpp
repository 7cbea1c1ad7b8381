/*
 * Provides the transposition table, move ordering, static exchange evaluation, a
 * material-and-centrality evaluation and a book-move pick. The table is addressed by FullKey
 * modulo its entry count, so ResizeHashTable must run before the first probe or store. A store
 * shifts the scores nearest ±CHECKMATE_SCORE by the ply, and ScoreFromTable undoes that shift on
 * the way out.
 */
#include "stilb/provisional_knowledge.h"

#include <algorithm>
#include <cstdio>

#include "stilb/search.h"

SearchParams g_searchParams;
EvalWeights g_evalWeights;

void ResizeHashTable(Search& search, double megabytes) {
  search.m_table.reset();
  // At 24 bytes per entry, with at least 1 entry and at most 2e8, a request for 16 MB gives 699050
  // entries.
  double n = megabytes * 1048576.0 / 24.0;
  int32_t entries = n >= 1 ? static_cast<int32_t>(std::min(n, 2.0e8)) : 1;
  search.m_table = std::make_unique<HashEntry[]>(entries);
  search.m_entries = entries;
  std::printf("main hash: %8ld nodes = %f MB\n", static_cast<long>(entries),
              entries * 24.0 / 1048576);
}

namespace {
HashEntry& Slot(const Search& search) {
  return search.m_table[FullKey(search.m_pos) % static_cast<uint64_t>(search.m_entries)];
}
}  // namespace

const HashEntry* ProbeHashTable(const Search& search) {
  const HashEntry& e = Slot(search);
  const uint64_t key = FullKey(search.m_pos);
  // make_unique value-initialises every entry, so an unwritten slot has flags 0 and never matches,
  // even for a key of 0.
  if (e.keyLow == static_cast<uint32_t>(key) && e.keyHigh == static_cast<uint32_t>(key >> 32) &&
      e.flags != 0) {
    return &e;
  }
  return nullptr;
}

void StoreHashEntry(Search& search, Move move, int32_t depth, int32_t score, int type,
                    int32_t ply) {
  HashEntry& e = Slot(search);
  // An entry of the current age (kept in the low four bits of flags) that is at least as deep is
  // kept; any other entry is overwritten.
  if (e.depth >= depth && (e.flags & 15) == search.m_age) {
    return;
  }
  // A score of 32760 stored at ply 5 becomes 32765; read back through ScoreFromTable at ply 3, it
  // is 32762.
  if (score >= 32719 && score <= 32768)
    score += ply;
  if (score >= -32768 && score <= -32719)
    score -= ply;
  const uint64_t key = FullKey(search.m_pos);
  e.depth = static_cast<int8_t>(depth);
  e.score = score;
  e.keyLow = static_cast<uint32_t>(key);
  e.keyHigh = static_cast<uint32_t>(key >> 32);
  e.move = move;
  e.flags = static_cast<uint8_t>(type | search.m_age);
}

int32_t ScoreFromTable(int32_t score, int32_t ply) {
  if (score >= 32719 && score <= 32768)
    return score - ply;
  if (score >= -32768 && score <= -32719)
    return score + ply;
  return score;
}

namespace {
int32_t CaptureValue(Move m) {
  return 0x20000000 + 10 * g_pieceValues[MoveCaptured(m)] - MovePiece(m);
}
int32_t HistoryValue(const Search& s, Move m) {
  const int p = MovePiece(m), t = MoveTo(m);
  return s.m_histTry[p][t] != 0 ? s.m_histSuccess[p][t] * 100 / s.m_histTry[p][t] : 0;
}
const int SEE_VALUES[14] = {0, 0, 100, 100, 400, 400, 400, 400, 600, 600, 1200, 1200, 20000, 20000};

int32_t ExchangeValueOnSquare(const Position& pos, int square, int side, int32_t balance,
                              int32_t onSquare, Bitboard occupied) {
  // The mask drops attackers already used. Passing the shrunken occupancy to the slider attacks
  // reveals the pieces standing behind them.
  Bitboard attackers = AttackersOfSquare(pos, square, side, occupied) & occupied;
  if (attackers == 0)
    return balance;
  // Starting above a king's 20000 lets a king be picked as the attacker; among equal values, the
  // lowest square wins.
  int best = 20001, bestSquare = NF;
  while (attackers) {
    const int sq = PopLSB(attackers);
    if (SEE_VALUES[pos.m_board[sq]] < best) {
      best = SEE_VALUES[pos.m_board[sq]];
      bestSquare = sq;
    }
  }
  // balance is what the side keeps if it stops here, and max lets it decline to capture. Pawn
  // takes a knight defended by a pawn: Black's call gets -400 and 100. White then has no attacker
  // and returns 300, so Black picks -300 over -400, and the move scores 300.
  const int32_t reply = -ExchangeValueOnSquare(pos, square, side ^ 1, -(balance + onSquare), best,
                                               occupied & ~BB_SINGLE[bestSquare]);
  return std::max(balance, reply);
}
}  // namespace

void ScoreMovesForOrdering(Search& search, MoveList& list, Move hashMove, int ply) {
  for (int i = 0; i < list.count; ++i) {
    const Move m = list.moves[i].move;
    int32_t v;
    if (m == hashMove)
      v = 0x40000000;
    else if (MoveCaptured(m))
      v = CaptureValue(m);
    else if (m == search.m_mateKillers[ply])
      v = 0x18000000;
    else if (m == search.m_killers[ply])
      v = 0x10000000;
    else
      v = HistoryValue(search, m);
    list.moves[i].value = v;
  }
}

void ScoreCapturesForOrdering(Search& search, MoveList& list) {
  for (int i = 0; i < list.count; ++i) {
    const Move m = list.moves[i].move;
    list.moves[i].value = MoveCaptured(m) ? CaptureValue(m) : HistoryValue(search, m);
  }
}

int32_t ExchangeValueOfMove(const Position& pos, Move move) {
  int32_t gain = SEE_VALUES[MoveCaptured(move)];
  int piece = MovePiece(move);
  // A promotion gains the new piece minus the pawn, and the new piece is what then stands on the
  // square.
  if (MovePromotion(move)) {
    gain += SEE_VALUES[MovePromotion(move)] - 100;
    piece = MovePromotion(move);
  }
  const Bitboard occupied = (pos.m_bitsAll[0] | pos.m_bitsAll[1]) & ~BB_SINGLE[MoveFrom(move)];
  return -ExchangeValueOnSquare(pos, MoveTo(move), PieceColor(MovePiece(move)) ^ 1, -gain,
                                SEE_VALUES[piece], occupied);
}

int32_t EvaluatePosition(const Position& pos, int32_t, int32_t) {
  int32_t s = pos.m_material[WHITE] - pos.m_material[BLACK];
  for (int sq = 0; sq < 64; ++sq) {
    const int p = pos.m_board[sq];
    if (p == NOPIECE)
      continue;
    // File and row each subtract 0 to 3: a centre square scores 6 and a corner 0, times 3 for
    // every piece, kings and pawns included.
    const int centre = 6 - std::abs(2 * File(sq) - 7) / 2 - std::abs(2 * Row(sq) - 7) / 2;
    s += (PieceColor(p) == WHITE ? 1 : -1) * centre * 3;
  }
  return pos.m_side == WHITE ? s : -s;
}

Move PickBookMove(Book& book, Position& pos, std::string& comment) {
  comment.clear();
  MoveList list;
  GenerateAllMoves(list, pos);
  for (int i = 0; i < list.count; ++i) {
    const Move m = list.moves[i].move;
    if (!DoMove(pos, m))
      continue;
    // Only the key's presence counts; the first legal move in generation order that reaches a
    // booked position is chosen.
    const bool found = book.counts.count(FullKey(pos)) != 0;
    UndoMove(pos);
    if (found) {
      comment = "book";
      return m;
    }
  }
  return 0;
}
