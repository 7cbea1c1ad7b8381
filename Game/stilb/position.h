#pragma once

// The position, its moves and keys. Every field is updated incrementally as pieces come and
// go, so making and taking back a move never recomputes anything from scratch.

#include <cstdint>

#include "stilb/bitboards.h"
#include "stilb/hashkeys.h"

// Piece codes: type * 2 + colour. Code 1 is no piece.
enum : int {
  NOPIECE = 0,
  PW = 2,
  PB = 3,
  NW = 4,
  NB = 5,
  BW = 6,
  BB = 7,
  RW = 8,
  RB = 9,
  QW = 10,
  QB = 11,
  KW = 12,
  KB = 13
};

// Letters of the piece codes, indexed by code.
inline constexpr char PIECE_LETTERS[] = "-?PpNnBbRrQqKk";

inline int PieceColor(int piece) {
  return piece & 1;
}
inline bool IsPawn(int piece) {
  return (piece & 0xE) == 2;
}

// A move: from in bits 0-5, to in 6-11, the moving piece in 12-15, the captured piece in
// 16-19 (the opponent's pawn for en passant), the promotion piece in 20-23. 0 is no move.
// Castling is the king's move of two files; nothing else marks it.
using Move = uint32_t;

inline constexpr Move EncodeMove(int from, int to, int piece, int captured = 0, int promotion = 0) {
  return static_cast<Move>(from | (to << 6) | (piece << 12) | (captured << 16) | (promotion << 20));
}
inline int MoveFrom(Move m) {
  return static_cast<int>(m & 63);
}
inline int MoveTo(Move m) {
  return static_cast<int>((m >> 6) & 63);
}
inline int MovePiece(Move m) {
  return static_cast<int>((m >> 12) & 15);
}
inline int MoveCaptured(Move m) {
  return static_cast<int>((m >> 16) & 15);
}
inline int MovePromotion(Move m) {
  return static_cast<int>((m >> 20) & 15);
}

// A king's move from its square two files aside, the rook's move included.
inline bool IsCastling(Move m) {
  return m == EncodeMove(E1, G1, KW) || m == EncodeMove(E8, G8, KB) ||
         m == EncodeMove(E1, C1, KW) || m == EncodeMove(E8, C8, KB);
}

// Castling rights (low four bits of m_castlings) and castled flags (high four bits).
enum : int {
  CASTLE_WHITE_SHORT = 1,
  CASTLE_WHITE_LONG = 2,
  CASTLE_BLACK_SHORT = 4,
  CASTLE_BLACK_LONG = 8,
  CASTLED_WHITE_SHORT = 0x10,
  CASTLED_WHITE_LONG = 0x20,
  CASTLED_BLACK_SHORT = 0x40,
  CASTLED_BLACK_LONG = 0x80
};

// Everything a move changes besides where the pieces stand, kept together so that making a
// move saves it with one copy and taking the move back restores it with one, instead of
// recomputing keys, counts and material piece by piece.
struct PositionState {
  uint64_t m_hash;  // pieces and side to move only
  uint32_t m_pawnHash;
  int32_t m_fifty;
  int32_t m_ply;
  int32_t m_material[2];
  int32_t m_matIndex[2];
  uint8_t m_count[14];
  uint8_t m_castlings;
  uint8_t m_ep;
  uint8_t m_king[2];
  uint8_t m_side;
};

// One entry of the undo stack: the state before the move; move 0 marks a null move. Each
// entry is one cache line, so making a move writes one line.
struct alignas(64) Undo {
  PositionState state;
  Move move;
};
static_assert(sizeof(Undo) == 64);

// Entries of the undo stack. When a move is made on a full stack, the oldest
// UNDO_DISCARD_COUNT entries are discarded first (see DoMove).
inline constexpr int UNDO_STACK_SIZE = 1024;
inline constexpr int UNDO_DISCARD_COUNT = 512;

// A plain record without pointers: the search copies it whole.
struct Position : PositionState {
  uint64_t m_bits[14];
  uint64_t m_bitsAll[2];
  uint8_t m_board[64];
  Undo m_undos[UNDO_STACK_SIZE];
  int32_t m_undoCount;
};

extern const uint8_t CASTLE_MASK[64];
extern const int32_t MATERIAL_INDEX[14];
extern const int32_t g_pieceValues[14];

// The only ways a piece enters or leaves the board outside making and taking back moves;
// they keep every summary field in step but leave m_king alone.
void Put(Position& pos, int square, int piece);
void Remove(Position& pos, int square);

// Makes a pseudo-legal move. 1: legal and made. 0: it left the mover's king attacked and
// has been taken back, the position is exactly as before. A caller that knows the mover is
// not in check says so (moverInCheck false): then only a move that can uncover a line to
// the mover's king is tested, the same answer for less work.
inline int DoMove(Position& pos, Move m, bool moverInCheck = true);
// Takes back the move on top of the undo stack; nothing when the stack is empty.
inline void UndoMove(Position& pos);
inline void DoNullMove(Position& pos);
inline void UndoNullMove(Position& pos);

// Drops the oldest UNDO_DISCARD_COUNT entries of a full undo stack.
void DiscardOldestUndos(Position& pos);

// How often the current position has occurred, this occurrence included; 0 when a null
// move lies between it and the last capture or pawn move.
int CountRepetitions(const Position& pos);

// The pieces of colour that attack square, with occupied as the board's occupancy.
Bitboard AttackersOfSquare(const Position& pos, int square, int colour, Bitboard occupied);
// 1 when a piece of colour attacks square in the position, else 0.
int IsSquareAttackedBy(const Position& pos, int square, int colour);
// 1 when the side to move is in check.
int IsSideToMoveInCheck(const Position& pos);

// The key of the transposition table and the opening book: m_hash with the castling byte
// and the en-passant square XORed in.
inline uint64_t FullKey(const Position& pos) {
  return pos.m_hash ^ pos.m_castlings ^ pos.m_ep;
}

// Perft and the search make and take back a move at every node: the definitions are
// inline so that no call frame is paid for either.
#include "stilb/makemove.h"
