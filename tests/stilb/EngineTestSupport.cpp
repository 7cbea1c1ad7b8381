/*
 * Test helpers that read positions, play moves, list legal moves and compare a position's
 * incrementally kept fields with values recomputed from its board. Failures are reported through
 * ADD_FAILURE, so the calling test keeps running. TestPosition builds the engine tables first.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include "stilb/enginetables.h"
#include "stilb/fen.h"
#include "stilb/movegen.h"
#include "stilb/notation.h"

std::unique_ptr<Position> TestPosition(const std::string& text) {
  BuildEngineTables();
  auto pos = std::make_unique<Position>();
  // No start position is set beforehand, so a refused text hands back whatever the read left in a
  // fresh Position.
  if (!PositionFromFen(*pos, text)) {
    ADD_FAILURE() << "position text refused: " << text;
  }
  return pos;
}

void PlayMoves(Position& pos, const std::vector<std::string>& moves) {
  for (const std::string& text : moves) {
    const Move move = TextToMove(text, pos);
    // Short-circuiting means move 0 never reaches DoMove. Returning at the first bad move keeps
    // later moves from being played on the wrong position.
    if (move == 0 || !DoMove(pos, move)) {
      ADD_FAILURE() << "move not legal: " << text << " in " << PositionToFen(pos);
      return;
    }
  }
}

std::vector<Move> LegalMoves(Position& pos) {
  MoveList list;
  GenerateAllMoves(list, pos);
  std::vector<Move> legal;
  for (int i = 0; i < list.count; ++i) {
    // Only moves that DoMove accepts are kept. Each one is undone at once, so every trial starts
    // from the same position; this is why pos cannot be const.
    if (DoMove(pos, list.moves[i].move)) {
      UndoMove(pos);
      legal.push_back(list.moves[i].move);
    }
  }
  return legal;
}

void ExpectConsistent(const Position& pos) {
  // The hash starts from the side key and xors in one key per occupied square. The pawn hash
  // starts at zero and, as written, also xors a g_pawnKeys entry for every piece, not only for
  // pawns.
  uint64_t hash = g_sideKeys[pos.m_side];
  uint32_t pawnHash = 0;
  uint64_t bits[14] = {};
  uint64_t bitsAll[2] = {};
  int32_t count[14] = {};
  int32_t material[2] = {};
  int32_t matIndex[2] = {};
  for (int square = 0; square < 64; ++square) {
    const int piece = pos.m_board[square];
    if (piece == NOPIECE) {
      continue;
    }
    hash ^= g_pieceKeys[square][piece];
    pawnHash ^= g_pawnKeys[square][piece];
    bits[piece] |= BB_SINGLE[square];
    bitsAll[PieceColor(piece)] |= BB_SINGLE[square];
    ++count[piece];
    material[PieceColor(piece)] += g_pieceValues[piece];
    matIndex[PieceColor(piece)] += MATERIAL_INDEX[piece];
    // Checks that each king's recorded square matches where it stands on the board.
    if (piece == KW || piece == KB) {
      EXPECT_EQ(pos.m_king[PieceColor(piece)], square);
    }
  }
  EXPECT_EQ(pos.m_hash, hash);
  EXPECT_EQ(pos.m_pawnHash, pawnHash);
  // Covers all 14 piece codes, so codes with no pieces must show empty bitboards and zero counts.
  for (int piece = 0; piece < 14; ++piece) {
    EXPECT_EQ(pos.m_bits[piece], bits[piece]) << "piece " << piece;
    EXPECT_EQ(pos.m_count[piece], count[piece]) << "piece " << piece;
  }
  for (int colour = 0; colour < 2; ++colour) {
    EXPECT_EQ(pos.m_bitsAll[colour], bitsAll[colour]);
    EXPECT_EQ(pos.m_material[colour], material[colour]);
    EXPECT_EQ(pos.m_matIndex[colour], matIndex[colour]);
  }
}
