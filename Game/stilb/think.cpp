/*
 * Turns a position into a played move. Think checks for an ended game, calls PrepareSearch and
 * asks the book. Without a book move it runs DeepenIteratively, whose stop flag is set by limits,
 * commands or a found mate, and passes the last finished iteration's first move through
 * PickSkilledMove. PlayMove then prints the move in both notations, makes it and prints any
 * result. ThinkWithLimits wraps Think in a ScopedSearchLimits, which swaps five limit fields into
 * the search and restores them on destruction.
 */
#include "stilb/think.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "stilb/console.h"
#include "stilb/fen.h"
#include "stilb/gameresult.h"
#include "stilb/notation.h"
#include "stilb/ordering.h"
#include "stilb/searchinfo.h"
#include "stilb/searchlimits.h"
#include "stilb/searchroot.h"
#include "stilb/skill.h"

Book g_book;

void PrepareSearch(Search& search, const Position& position) {
  search.m_start = ThreadCpuNanoseconds();
  search.m_pos = position;
  AdvanceHashAge(search);
  // An empty best line keeps CheckSearchLimits from stopping, and keeps commands unread, until the
  // first iteration finishes.
  search.m_bestLine.length = 0;
  search.m_state = SEARCH_THINKING;
  search.m_stop = false;
  search.m_nodes = 0;
  search.m_rootScores.count = 0;
  ClearMoveOrderingMemory(search);
}

namespace {

// The first move of the last iteration that finished, or 0 when none did.
Move DeepenIteratively(Search& search) {
  int32_t alpha = -SEARCH_INFINITY;
  int32_t beta = SEARCH_INFINITY;
  Move best = 0;
  // A depth limit of 0 or less still runs iteration 1; a limit above MAX_SEARCH_DEPTH is cut to
  // it.
  const int32_t lastDepth = std::clamp(search.m_depthLimit, 1, MAX_SEARCH_DEPTH);
  for (int32_t depth = 1; depth <= lastDepth; ++depth) {
    search.m_depth = depth;
    const int32_t score = SearchRoot(search, alpha, beta, depth);
    // Taken before the throttle, which may itself set m_stop after a completed iteration.
    const bool finished = !search.m_stop;
    ThrottleToKnpsLimit(search);
    // A stop discards the iteration it cut short. The throttle stops only after an
    // iteration has finished; when that was the first one, it is kept, so that there is a
    // move to play.
    if (search.m_stop && !(finished && search.m_bestLine.length == 0)) {
      break;
    }
    search.m_score = score;
    // On a fail low, m_pv[0] holds only the first legal move's line, so the previous best line
    // stays.
    if (score > alpha) {
      search.m_bestLine = search.m_pv[0];
    }
    if (score > alpha && score < beta) {
      search.m_rootScores = search.m_iterationScores;
      if (search.m_softTime != 0 && SearchElapsedMs(search) >= search.m_softTime) {
        search.m_stop = true;
      }
      // Example: a score of 30 with m_window 50 gives the window (5, 55) for the next depth.
      alpha = score - search.m_window / 2;
      beta = score + search.m_window / 2;
    } else {
      // Search the same depth again with the failed side open.
      if (score >= beta) {
        beta = SEARCH_INFINITY;
      } else {
        alpha = -SEARCH_INFINITY;
      }
      // With the loop's increment, this repeats the same depth.
      --depth;
    }
    PrintSearchInfo(search);
    best = search.m_bestLine.length > 0 ? search.m_bestLine.moves[0] : 0;
    // A score within m_depth of CHECKMATE_SCORE means the mate lies inside the depth just
    // searched.
    if (best != 0 && score + search.m_depth >= CHECKMATE_SCORE) {
      search.m_stop = true;  // a mate within the depth just searched
    }
    if (search.m_stop) {
      break;
    }
  }
  return best;
}

void PlayMove(std::string& moveText, Position& position, std::string& san, Move best) {
  // Standard notation needs the position before the move, so it is computed before DoMove.
  san = MoveToSanText(best, position);
  std::printf("notation pc: %s\n", san.c_str());
  HighlightConsole(1);
  moveText = MoveToCoordinateText(best);
  std::printf("\nmove %s\n", moveText.c_str());
  HighlightConsole(0);
  [[maybe_unused]] const int made = DoMove(position, best);
  assert(made == 1);
  std::string result;
  if (GameResultText(position, result) != 0) {
    std::printf("%s\n", result.c_str());
  }
  std::printf("\n");
}

void Think(std::string& moveText, Search& search, Position& position, std::string& san, Book* book,
           bool playOnAtClaimableDraw) {
  moveText.clear();
  std::string result;
  if (GameResultText(position, result) != 0) {
    std::printf("%s\n", result.c_str());
    // At a claimable draw the opponent plays on while a legal move exists; ThinkBestMove always
    // returns here.
    if (!playOnAtClaimableDraw || !HasLegalMove(position)) {
      return;
    }
  }
  PrepareSearch(search, position);
  std::printf("\n%s\n\n", PositionToFen(search.m_pos).c_str());

  std::string comment;
  Move best = book != nullptr ? PickBookMove(*book, position, comment) : 0;
  if (best != 0) {
    std::printf(" 0 0 0 0      (%s)", comment.c_str());
    search.m_stop = true;
  } else {
    // DeepenIteratively returns 0 when no iteration finished, and PickSkilledMove then returns 0,
    // so nothing is played.
    best = PickSkilledMove(search, DeepenIteratively(search));
  }
  if (best != 0) {
    PlayMove(moveText, position, san, best);
  }
}

}  // namespace

void ThinkBestMove(std::string& moveText, Search& search, Position& position, std::string& san) {
  Think(moveText, search, position, san, &g_book, false);
}

void ThinkOpponentMove(std::string& moveText, Search& search, Position& position,
                       std::string& san) {
  Think(moveText, search, position, san, &g_book, true);
}

// The limits' single timeMs fills both the hard and the soft time.
ScopedSearchLimits::ScopedSearchLimits(Search& search, const SearchLimits& limits)
    : m_search(search),
      m_hardTime(search.m_hardTime),
      m_softTime(search.m_softTime),
      m_depthLimit(search.m_depthLimit),
      m_nodeLimit(search.m_nodeLimit),
      m_skillMargin(search.m_skillMargin) {
  search.m_hardTime = limits.timeMs;
  search.m_softTime = limits.timeMs;
  search.m_depthLimit = limits.depth;
  search.m_nodeLimit = limits.nodes;
  search.m_skillMargin = limits.skillMargin;
}

ScopedSearchLimits::~ScopedSearchLimits() {
  m_search.m_hardTime = m_hardTime;
  m_search.m_softTime = m_softTime;
  m_search.m_depthLimit = m_depthLimit;
  m_search.m_nodeLimit = m_nodeLimit;
  m_search.m_skillMargin = m_skillMargin;
}

void ThinkWithLimits(std::string& moveText, Search& search, Position& position, std::string& san,
                     const SearchLimits& limits) {
  const ScopedSearchLimits scoped(search, limits);
  // Every table entry becomes a default HashEntry and the age restarts at 0, so PrepareSearch's
  // AdvanceHashAge starts each call from the same value.
  std::fill_n(search.m_table.get(), search.m_entries, HashEntry{});
  search.m_age = 0;
  Think(moveText, search, position, san, nullptr, false);
}
