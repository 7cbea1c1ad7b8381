#include "stilb/evaluation.h"

#include <algorithm>
#include <cstdlib>

#include "stilb/evaltables.h"
#include "stilb/material.h"
#include "stilb/pawnstructure.h"

EvalWeights g_evalWeights;

namespace {

// The terms are summed in 64 bits so that no weight from the settings file can overflow
// them; every quotient is still taken on its own, truncating toward zero.
struct Terms {
  int64_t passed = 0;        // pp
  int64_t boardControl = 0;  // bc
  int64_t mobility = 0;      // mob
  int64_t kingSafety = 0;    // ks
};

int Distance(int a, int b) {
  return std::max(std::abs(File(a) - File(b)), std::abs(Row(a) - Row(b)));
}

bool Has(Bitboard bb, int square) {
  return (bb & BB_SINGLE[square]) != 0;
}

int64_t Scaled(int32_t weight, int64_t term) {
  return weight * term / 50;
}

int64_t MaterialTerm(const Position& pos) {
  int64_t m = pos.m_material[WHITE] - pos.m_material[BLACK];
  if (pos.m_count[BW] == 2) {
    m += g_evalParams.BishopPair;
  }
  if (pos.m_count[BB] == 2) {
    m -= g_evalParams.BishopPair;
  }
  return Scaled(g_evalWeights.Material, m);
}

void AddPassedPawns(const Position& pos, const PawnEntry& entry, Terms& t) {
  const EvalParams& p = g_evalParams;
  const int whiteKing = pos.m_king[WHITE];
  const int blackKing = pos.m_king[BLACK];
  for (Bitboard passed = entry.passed[WHITE]; passed != 0;) {
    const int s = PopLSB(passed);
    t.passed += (7 - Row(s)) * p.PawnPassedMax / 6;
    if (pos.m_matIndex[BLACK] == 0) {
      // With Black to move the pawn counts one step back: the king has the tempo.
      const int square = pos.m_side == BLACK ? s + 8 : s;
      if (!Has(BB_PAWN_SQUARE[square][WHITE], blackKing)) {
        t.passed += p.PawnPassedSquare * (7 - Row(square)) / 6;
      }
    } else if (pos.m_matIndex[BLACK] < 10) {
      t.passed += p.PassedKingDist * Distance(s - 8, blackKing);
    }
  }
  for (Bitboard passed = entry.passed[BLACK]; passed != 0;) {
    const int s = PopLSB(passed);
    t.passed -= Row(s) * p.PawnPassedMax / 6;
    if (pos.m_matIndex[WHITE] == 0) {
      const int square = pos.m_side == WHITE ? s - 8 : s;
      if (!Has(BB_PAWN_SQUARE[square][BLACK], whiteKing)) {
        t.passed -= p.PawnPassedSquare * Row(square) / 6;
      }
    } else if (pos.m_matIndex[WHITE] < 10) {
      t.passed -= p.PassedKingDist * Distance(s + 8, whiteKing);
    }
  }
}

void AddKnights(const Position& pos, Bitboard empty, Terms& t) {
  const EvalParams& p = g_evalParams;
  for (Bitboard knights = pos.m_bits[NW]; knights != 0;) {
    const int s = PopLSB(knights);
    t.boardControl += PST_KNIGHT[s];
    if (OUTPOST[s] == 1 && (pos.m_bits[PW] & BB_PAWN_ATTACKS[s][BLACK]) != 0) {
      t.boardControl += p.KnightOutpost;
    }
    t.mobility += KNIGHT_MOBILITY[BitCount(BB_KNIGHT_ATTACKS[s] & empty)];
  }
  for (Bitboard knights = pos.m_bits[NB]; knights != 0;) {
    const int s = PopLSB(knights);
    t.boardControl -= PST_KNIGHT[FLIP[s]];
    if (OUTPOST[FLIP[s]] == 1 && (pos.m_bits[PB] & BB_PAWN_ATTACKS[s][WHITE]) != 0) {
      t.boardControl -= p.KnightOutpost;
    }
    t.mobility -= KNIGHT_MOBILITY[BitCount(BB_KNIGHT_ATTACKS[s] & empty)];
  }
}

// A bishop on a7 or b8 behind pawns on b6 and c7 (or on h7 or g8 behind g6 and f7) has no
// way out; the squares are mirrored for Black.
bool IsBishopTrapped(int square, Bitboard enemyPawns, int corner1, int corner2, int pawn1,
                     int pawn2) {
  return (square == corner1 || square == corner2) && Has(enemyPawns, pawn1) &&
         Has(enemyPawns, pawn2);
}

void AddBishops(const Position& pos, Bitboard occupied, Terms& t) {
  const EvalParams& p = g_evalParams;
  for (Bitboard bishops = pos.m_bits[BW]; bishops != 0;) {
    const int s = PopLSB(bishops);
    t.boardControl += PST_BISHOP[s];
    const Bitboard pawns = pos.m_bits[PB];
    if (IsBishopTrapped(s, pawns, A7, B8, B6, C7) || IsBishopTrapped(s, pawns, H7, G8, G6, F7)) {
      t.mobility += p.BishopTrapped;
    }
    t.mobility += BISHOP_MOBILITY[BitCount(BishopAttacks(s, occupied))];
  }
  for (Bitboard bishops = pos.m_bits[BB]; bishops != 0;) {
    const int s = PopLSB(bishops);
    t.boardControl -= PST_BISHOP[FLIP[s]];
    const Bitboard pawns = pos.m_bits[PW];
    if (IsBishopTrapped(s, pawns, A2, B1, B3, C2) || IsBishopTrapped(s, pawns, H2, G1, G3, F2)) {
      t.mobility -= p.BishopTrapped;
    }
    t.mobility -= BISHOP_MOBILITY[BitCount(BishopAttacks(s, occupied))];
  }
}

void AddRooks(const Position& pos, const PawnEntry& entry, Bitboard occupied, Terms& t) {
  const EvalParams& p = g_evalParams;
  // A rook sees through its partner.
  const Bitboard seenByWhite = occupied & ~pos.m_bits[RW];
  for (Bitboard rooks = pos.m_bits[RW]; rooks != 0;) {
    const int s = PopLSB(rooks);
    t.mobility += ROOK_MOBILITY[BitCount(RookAttacks(s, seenByWhite))];
    if (Row(s) == 1) {
      t.boardControl += p.Rook7th;
    }
    if (entry.files[PawnFileSlot(s)].white == 0) {
      t.boardControl += p.RookOpen;
    }
  }
  const Bitboard seenByBlack = occupied & ~pos.m_bits[RB];
  for (Bitboard rooks = pos.m_bits[RB]; rooks != 0;) {
    const int s = PopLSB(rooks);
    t.mobility -= ROOK_MOBILITY[BitCount(RookAttacks(s, seenByBlack))];
    if (Row(s) == 6) {
      t.boardControl -= p.Rook7th;
    }
    if (entry.files[PawnFileSlot(s)].black == 7) {
      t.boardControl -= p.RookOpen;
    }
  }
}

void AddQueens(const Position& pos, Terms& t) {
  for (Bitboard queens = pos.m_bits[QW]; queens != 0;) {
    t.kingSafety += QUEEN_KING_TROPISM[Distance(PopLSB(queens), pos.m_king[BLACK])];
  }
  for (Bitboard queens = pos.m_bits[QB]; queens != 0;) {
    t.kingSafety -= QUEEN_KING_TROPISM[Distance(PopLSB(queens), pos.m_king[WHITE])];
  }
}

// 0 for a pawn on its home rank, 1 one step up, 2 two steps up, 3 for none or further.
int WhiteShieldPoints(int row) {
  return row == 6 ? 0 : row == 5 ? 1 : row == 4 ? 2 : 3;
}
int BlackShieldPoints(int row) {
  return row == 1 ? 0 : row == 2 ? 1 : row == 3 ? 2 : 3;
}

void AddKings(const Position& pos, const PawnEntry& entry, Terms& t) {
  const int wk = pos.m_king[WHITE];
  const int bk = pos.m_king[BLACK];
  const int64_t mW = pos.m_matIndex[WHITE];
  const int64_t mB = pos.m_matIndex[BLACK];
  int whitePoints = 0;
  for (int slot = PawnFileSlot(wk) - 1; slot <= PawnFileSlot(wk) + 1; ++slot) {
    whitePoints += WhiteShieldPoints(entry.files[slot].white);
  }
  int blackPoints = 0;
  for (int slot = PawnFileSlot(bk) - 1; slot <= PawnFileSlot(bk) + 1; ++slot) {
    blackPoints += BlackShieldPoints(entry.files[slot].black);
  }
  // King safety weighs with the opponent's pieces, centralisation with their absence.
  t.kingSafety += mB * KING_PAWN_SHIELD[whitePoints] / 32 + mB * PST_KING_MID[wk] / 32 -
                  mW * PST_KING_MID[FLIP[bk]] / 32 - mW * KING_PAWN_SHIELD[blackPoints] / 32;
  t.boardControl += PST_KING_END[wk] * (32 - mB) / 32 - PST_KING_END[FLIP[bk]] * (32 - mW) / 32;
}

int64_t DampByMaterialClass(int materialClass, int64_t score) {
  if (materialClass == MATERIAL_ONLY_BLACK_CAN_WIN && score > 0) {
    return 0;
  }
  if (materialClass == MATERIAL_ONLY_WHITE_CAN_WIN && score < 0) {
    return 0;
  }
  if (materialClass == MATERIAL_OPPOSITE_BISHOPS) {
    return score / 2;
  }
  return score;
}

}  // namespace

int32_t EvaluatePosition(const Position& pos, int32_t alpha, int32_t beta) {
  const int materialClass = ClassifyMaterial(pos);
  if (materialClass == MATERIAL_NO_WIN || materialClass == MATERIAL_WRONG_BISHOP) {
    return 0;
  }
  const EvalWeights& w = g_evalWeights;
  const int64_t material = MaterialTerm(pos);
  // Held within the scores the evaluation gives: under a huge weight, material alone would
  // pass a window edge at the search's infinity, and that edge would come back as the score.
  const int64_t forSideToMove = std::clamp<int64_t>(pos.m_side == WHITE ? material : -material,
                                                    -MAX_EVAL_SCORE, MAX_EVAL_SCORE);
  // A margin below zero would answer with a window edge for scores inside the window: the
  // quiescence search, whose stand-pat would then never cut, would walk every capture.
  const int64_t lazyMargin = std::max(w.LazyEvalMargin, 0);
  if (forSideToMove <= int64_t{alpha} - lazyMargin) {
    return alpha;
  }
  if (forSideToMove >= int64_t{beta} + lazyMargin) {
    return beta;
  }

  const PawnEntry& entry = PawnEntryFor(pos);
  const Bitboard occupied = pos.m_bitsAll[WHITE] | pos.m_bitsAll[BLACK];
  Terms t;
  AddPassedPawns(pos, entry, t);
  AddKnights(pos, ~occupied, t);
  AddBishops(pos, occupied, t);
  AddRooks(pos, entry, occupied, t);
  AddQueens(pos, t);
  AddKings(pos, entry, t);

  int64_t score = material + Scaled(w.Mobility, t.mobility) + Scaled(w.PawnStruct, entry.score) +
                  Scaled(w.PawnPassed, t.passed) + Scaled(w.KingSafety, t.kingSafety) +
                  Scaled(w.BoardControl, t.boardControl);
  score = std::clamp<int64_t>(DampByMaterialClass(materialClass, score), -MAX_EVAL_SCORE,
                              MAX_EVAL_SCORE);
  return static_cast<int32_t>(pos.m_side == WHITE ? score : -score);
}
