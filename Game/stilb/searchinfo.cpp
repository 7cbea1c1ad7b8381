#include "stilb/searchinfo.h"

#include <cstdio>

#include "stilb/notation.h"
#include "stilb/searchlimits.h"

namespace {

// Whether the move at index i of a line scored score is the mate that score announces.
bool EndsInAnnouncedMate(int32_t i, int32_t score) {
  return i + score == CHECKMATE_SCORE - 1 || i == score + CHECKMATE_SCORE - 1;
}

void PrintMoveNumber(const Position& pos, int32_t i, int32_t& moveNumber) {
  if (pos.m_side == WHITE) {
    std::printf("%d. ", moveNumber++);
  } else if (i == 0) {
    std::printf("%d. ... ", moveNumber++);
  }
}

void PrintCheckMark(int32_t i, int32_t score) {
  if (!EndsInAnnouncedMate(i, score)) {
    std::printf("+");
    return;
  }
  std::printf("#");
  std::printf(score > 0 ? " {+" : " {-");
  std::printf("Mate in %d}", i / 2 + 1);
}

}  // namespace

// The line is played out on the search's own position, which is at the root between
// iterations, and taken back afterwards.
void PrintSearchInfo(Search& search) {
  const int32_t score = search.m_score;
  std::printf(" %2d", search.m_depth);
  std::printf(" %9d ", score);
  std::printf(" %7lld ", static_cast<long long>(SearchElapsedMs(search) / 10));
  std::printf(" %12llu ", static_cast<unsigned long long>(search.m_nodes));
  std::printf(" ");

  Position& pos = search.m_pos;
  const MoveLine& line = search.m_bestLine;
  int32_t moveNumber = pos.m_ply / 2 + 1;
  int32_t made = 0;
  for (int32_t i = 0; i < line.length; ++i) {
    const Move move = line.moves[i];
    PrintMoveNumber(pos, i, moveNumber);
    std::printf("%s", MoveToSanText(move, pos).c_str());
    if (DoMove(pos, move) == 0) {
      break;
    }
    ++made;
    if (IsSideToMoveInCheck(pos) != 0) {
      PrintCheckMark(i, score);
    }
    if (i == 0) {
      if (search.m_rootAlpha >= score) {
        std::printf("?");
      } else if (score >= search.m_rootBeta) {
        std::printf("!");
      }
    }
    std::printf(" ");
  }
  for (; made > 0; --made) {
    UndoMove(pos);
  }
  std::printf("\n");
}
