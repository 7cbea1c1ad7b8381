#include "stilb/movegen.h"

#include <cassert>
#include <utility>

namespace {

// What the generators need to know about the side to move, worked out once per call.
struct Sides {
  explicit Sides(const Position& pos)
      : side(pos.m_side),
        opp(side ^ 1),
        own(pos.m_bitsAll[side]),
        theirs(pos.m_bitsAll[opp]),
        occupied(own | theirs),
        forward(side == WHITE ? -8 : 8),
        startRow(side == WHITE ? 6 : 1),
        promotionRow(side == WHITE ? 1 : 6) {}

  int side;
  int opp;
  Bitboard own;
  Bitboard theirs;
  Bitboard occupied;
  int forward;
  int startRow;      // row of the pawns that have not moved
  int promotionRow;  // row from which a pawn promotes
};

// Appends through a pointer of its own, which the compiler keeps in a register: a count
// written through the list would be stored and reloaded at every move, because the moves'
// words may alias it. The count is set once, when the generator finishes.
class MoveWriter {
 public:
  explicit MoveWriter(MoveList& list) : m_list(list), m_next(list.moves) {}
  MoveWriter(const MoveWriter&) = delete;
  MoveWriter& operator=(const MoveWriter&) = delete;
  ~MoveWriter() { m_list.count = static_cast<int32_t>(m_next - m_list.moves); }

  void Add(Move m) {
    assert(m_next < m_list.moves + MAX_MOVES);
    (m_next++)->move = m;
  }

 private:
  MoveList& m_list;
  ScoredMove* m_next;
};

// Always queen, rook, bishop, knight, in that order.
void AddPromotions(MoveWriter& list, int from, int to, int side, int captured) {
  for (const int piece : {QW, RW, BW, NW}) {
    list.Add(EncodeMove(from, to, PW + side, captured, piece + side));
  }
}

void AddMovesTo(MoveWriter& list, const Position& pos, int from, int piece, Bitboard targets) {
  while (targets != 0) {
    const int to = PopLSB(targets);
    list.Add(EncodeMove(from, to, piece, pos.m_board[to]));
  }
}

void AddPawnCaptures(MoveWriter& list, const Position& pos, const Sides& s, int from,
                     Bitboard targets) {
  while (targets != 0) {
    const int to = PopLSB(targets);
    if (Row(from) == s.promotionRow) {
      AddPromotions(list, from, to, s.side, pos.m_board[to]);
    } else {
      list.Add(EncodeMove(from, to, PW + s.side, pos.m_board[to]));
    }
  }
}

void AddEnPassant(MoveWriter& list, const Position& pos, const Sides& s) {
  if (pos.m_ep == NF) {
    return;
  }
  Bitboard pawns = pos.m_bits[PW + s.side] & BB_PAWN_ATTACKS[pos.m_ep][s.opp];
  while (pawns != 0) {
    const int from = PopLSB(pawns);
    list.Add(EncodeMove(from, pos.m_ep, PW + s.side, PW + s.opp));
  }
}

// Knight, bishop, rook and queen moves, each piece kind onto its attack set AND its mask.
void AddPieceMoves(MoveWriter& list, const Position& pos, const Sides& s,
                   const Bitboard (&masks)[4]) {
  const int side = s.side;
  Bitboard pieces = pos.m_bits[NW + side];
  while (pieces != 0) {
    const int from = PopLSB(pieces);
    AddMovesTo(list, pos, from, NW + side, BB_KNIGHT_ATTACKS[from] & masks[0]);
  }
  pieces = pos.m_bits[BW + side];
  while (pieces != 0) {
    const int from = PopLSB(pieces);
    AddMovesTo(list, pos, from, BW + side, BishopAttacks(from, s.occupied) & masks[1]);
  }
  pieces = pos.m_bits[RW + side];
  while (pieces != 0) {
    const int from = PopLSB(pieces);
    AddMovesTo(list, pos, from, RW + side, RookAttacks(from, s.occupied) & masks[2]);
  }
  pieces = pos.m_bits[QW + side];
  while (pieces != 0) {
    const int from = PopLSB(pieces);
    AddMovesTo(list, pos, from, QW + side, SliderAttacksFrom(from, s.occupied) & masks[3]);
  }
}

// Castling needs the right, the squares between king and rook empty, and the king's
// square, the one it passes and the one it lands on safe from attack. The rook needs no
// test: the right is lost as soon as it leaves or is taken.
struct CastlingRule {
  int side;
  int right;
  int kingFrom;
  int kingTo;
  int mustBeEmpty[3];  // NF where the short side has only two
  int mustBeSafe[3];
};

constexpr CastlingRule CASTLING_RULES[4] = {
    {WHITE, CASTLE_WHITE_SHORT, E1, G1, {F1, G1, NF}, {E1, F1, G1}},
    {WHITE, CASTLE_WHITE_LONG, E1, C1, {D1, C1, B1}, {E1, D1, C1}},
    {BLACK, CASTLE_BLACK_SHORT, E8, G8, {F8, G8, NF}, {E8, F8, G8}},
    {BLACK, CASTLE_BLACK_LONG, E8, C8, {D8, C8, B8}, {E8, D8, C8}}};

bool CanCastle(const Position& pos, const CastlingRule& rule) {
  if ((pos.m_castlings & rule.right) == 0) {
    return false;
  }
  for (const int square : rule.mustBeEmpty) {
    if (square != NF && pos.m_board[square] != NOPIECE) {
      return false;
    }
  }
  for (const int square : rule.mustBeSafe) {
    if (IsSquareAttackedBy(pos, square, rule.side ^ 1)) {
      return false;
    }
  }
  return true;
}

// Short castling before long, after the king's ordinary moves; only those whose king lands
// in targets.
void AddCastling(MoveWriter& list, const Position& pos, const Sides& s, Bitboard targets) {
  for (const CastlingRule& rule : CASTLING_RULES) {
    if (rule.side == s.side && pos.m_king[s.side] == rule.kingFrom &&
        (targets & BB_SINGLE[rule.kingTo]) != 0 && CanCastle(pos, rule)) {
      list.Add(EncodeMove(rule.kingFrom, rule.kingTo, KW + s.side));
    }
  }
}

// The moves of GenerateAllMoves whose destination is in targets, in its order. With every
// square a target the masks fold away, so the full generator pays nothing for them.
template <bool kEverySquare>
void GenerateOnto(MoveList& moves, const Position& pos, Bitboard chosen) {
  const Bitboard targets = kEverySquare ? ~Bitboard{0} : chosen;
  const auto aimed = [targets](int square) {
    return kEverySquare || (targets & BB_SINGLE[square]) != 0;
  };
  MoveWriter list(moves);
  const Sides s(pos);
  Bitboard pawns = pos.m_bits[PW + s.side];
  while (pawns != 0) {
    const int from = PopLSB(pawns);
    const int ahead = from + s.forward;
    if (pos.m_board[ahead] == NOPIECE) {
      if (Row(from) == s.startRow) {
        if (aimed(ahead)) {
          list.Add(EncodeMove(from, ahead, PW + s.side));
        }
        if (pos.m_board[ahead + s.forward] == NOPIECE && aimed(ahead + s.forward)) {
          list.Add(EncodeMove(from, ahead + s.forward, PW + s.side));
        }
      } else if (aimed(ahead)) {
        if (Row(from) == s.promotionRow) {
          AddPromotions(list, from, ahead, s.side, NOPIECE);
        } else {
          list.Add(EncodeMove(from, ahead, PW + s.side));
        }
      }
    }
    AddPawnCaptures(list, pos, s, from, BB_PAWN_ATTACKS[from][s.side] & s.theirs & targets);
  }
  if (pos.m_ep != NF && aimed(pos.m_ep)) {
    AddEnPassant(list, pos, s);
  }
  const Bitboard notOwn = ~s.own & targets;
  AddPieceMoves(list, pos, s, {notOwn, notOwn, notOwn, notOwn});
  const int king = pos.m_king[s.side];
  AddMovesTo(list, pos, king, KW + s.side, BB_KING_ATTACKS[king] & notOwn);
  AddCastling(list, pos, s, targets);
}

}  // namespace

void GenerateAllMoves(MoveList& list, const Position& pos) {
  GenerateOnto<true>(list, pos, 0);
}

void GenerateMovesOnto(MoveList& list, const Position& pos, Bitboard targets) {
  GenerateOnto<false>(list, pos, targets);
}

void GenerateTacticalMoves(MoveList& moves, const Position& pos, int withChecks) {
  MoveWriter list(moves);
  const Sides s(pos);
  Bitboard knightChecks = 0;
  Bitboard bishopChecks = 0;
  Bitboard rookChecks = 0;
  if (withChecks == 1) {
    const int enemyKing = pos.m_king[s.opp];
    const Bitboard empty = ~s.occupied;
    knightChecks = BB_KNIGHT_ATTACKS[enemyKing] & empty;
    bishopChecks = BishopAttacks(enemyKing, s.occupied) & empty;
    rookChecks = RookAttacks(enemyKing, s.occupied) & empty;
  }
  Bitboard pawns = pos.m_bits[PW + s.side];
  while (pawns != 0) {
    const int from = PopLSB(pawns);
    const int ahead = from + s.forward;
    if (Row(from) == s.promotionRow && pos.m_board[ahead] == NOPIECE) {
      AddPromotions(list, from, ahead, s.side, NOPIECE);
    }
    AddPawnCaptures(list, pos, s, from, BB_PAWN_ATTACKS[from][s.side] & s.theirs);
  }
  AddEnPassant(list, pos, s);
  AddPieceMoves(list, pos, s,
                {s.theirs | knightChecks, s.theirs | bishopChecks, s.theirs | rookChecks,
                 s.theirs | bishopChecks | rookChecks});
  const int king = pos.m_king[s.side];
  AddMovesTo(list, pos, king, KW + s.side, BB_KING_ATTACKS[king] & s.theirs);
}

void GenerateCheckEvasions(MoveList& moves, const Position& pos) {
  MoveWriter list(moves);
  const Sides s(pos);
  const int king = pos.m_king[s.side];
  const Bitboard checkers = AttackersOfSquare(pos, king, s.opp, s.occupied);
  Bitboard target = checkers;
  for (Bitboard rest = checkers; rest != 0;) {
    target |= BB_BETWEEN[PopLSB(rest)][king];
  }

  Bitboard pawns = pos.m_bits[PW + s.side];
  while (pawns != 0) {
    const int from = PopLSB(pawns);
    const int ahead = from + s.forward;
    if (pos.m_board[ahead] == NOPIECE) {
      const bool aheadInTarget = (target & BB_SINGLE[ahead]) != 0;
      if (Row(from) == s.startRow) {
        if (aheadInTarget) {
          list.Add(EncodeMove(from, ahead, PW + s.side));
        }
        const int twoAhead = ahead + s.forward;
        if (pos.m_board[twoAhead] == NOPIECE && (target & BB_SINGLE[twoAhead])) {
          list.Add(EncodeMove(from, twoAhead, PW + s.side));
        }
      } else if (Row(from) == s.promotionRow) {
        if (aheadInTarget) {
          AddPromotions(list, from, ahead, s.side, NOPIECE);
        }
      } else if (aheadInTarget) {
        list.Add(EncodeMove(from, ahead, PW + s.side));
      }
    }
    AddPawnCaptures(list, pos, s, from, BB_PAWN_ATTACKS[from][s.side] & s.theirs & target);
  }
  AddEnPassant(list, pos, s);
  target &= ~s.own;
  AddPieceMoves(list, pos, s, {target, target, target, target});

  Bitboard steps = BB_KING_ATTACKS[king] & ~s.own;
  while (steps != 0) {
    const int to = PopLSB(steps);
    if (!IsSquareAttackedBy(pos, to, s.opp)) {
      list.Add(EncodeMove(king, to, KW + s.side, pos.m_board[to]));
    }
  }
}

Move TakeBestRemainingMove(MoveList& list, int i) {
  for (int j = i + 1; j < list.count; ++j) {
    if (list.moves[j].value > list.moves[i].value) {
      std::swap(list.moves[i], list.moves[j]);
    }
  }
  return list.moves[i].move;
}
