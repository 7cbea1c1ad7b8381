/*
 * Plays one game to its end. The opening moves are made first. Then each turn judges the position
 * before anyone moves: game result, fifty moves, length cap, then a lasting material lead. Only if
 * none applies does the side to move play. The record holds White's score, the reason and the
 * plies made, opening included.
 */
#include "MatchGame.h"

#include <memory>

#include "stilb/fen.h"
#include "stilb/gameresult.h"
#include "stilb/notation.h"

namespace {

constexpr int kFiftyMovePlies = 100;

// White's material minus Black's, in pawns.
int MaterialLead(const Position& pos) {
  static constexpr int kPawns[] = {0, 0, 1, 1, 3, 3, 3, 3, 5, 5, 9, 9, 0, 0};
  int lead = 0;
  // Each piece's worth times its count, added for White and taken off for Black.
  for (int piece = PW; piece <= QB; ++piece) {
    const int worth = kPawns[piece] * pos.m_count[piece];
    lead += PieceColor(piece) == WHITE ? worth : -worth;
  }
  return lead;
}

GameRecord Finished(double whiteScore, const char* reason, const Position& pos) {
  return {whiteScore, reason, pos.m_undoCount};
}

}  // namespace

GameRecord PlayMatchGame(MatchPlayer& white, MatchPlayer& black,
                         const std::vector<std::string>& opening, const Adjudication& rules) {
  auto pos = std::make_unique<Position>();
  SetStartPosition(*pos);
  for (const std::string& text : opening) {
    [[maybe_unused]] const bool made = DoMove(*pos, TextToMove(text, *pos)) != 0;
  }
  int leadPlies = 0;
  int leader = 0;
  for (;;) {
    std::string result;
    if (GameResultText(*pos, result) != 0) {
      // No legal move while in check means the side to move is mated, so White scores 0 when White
      // is the one mated.
      if (!HasLegalMove(*pos) && IsSideToMoveInCheck(*pos) != 0) {
        return Finished(pos->m_side == WHITE ? 0 : 1, "mate", *pos);
      }
      return Finished(0.5, HasLegalMove(*pos) ? "draw by rule" : "stalemate", *pos);
    }
    if (pos->m_fifty >= kFiftyMovePlies) {
      return Finished(0.5, "fifty moves", *pos);
    }
    if (pos->m_undoCount >= rules.maxPlies) {
      return Finished(0.5, "length cap", *pos);
    }
    const int lead = MaterialLead(*pos);
    // leadPlies counts turns in a row with the same leader by winningLead or more; a new leader or
    // no leader restarts it at 1. With the defaults, a queen's worth held for 8 checks wins.
    const int side = lead >= rules.winningLead ? 1 : lead <= -rules.winningLead ? -1 : 0;
    leadPlies = side != 0 && side == leader ? leadPlies + 1 : 1;
    leader = side;
    if (side != 0 && leadPlies >= rules.winningLeadPlies) {
      return Finished(side > 0 ? 1 : 0, "material", *pos);
    }
    MatchPlayer& mover = pos->m_side == WHITE ? white : black;
    if (!mover.Play(*pos)) {
      return Finished(0.5, "no move", *pos);
    }
  }
}
