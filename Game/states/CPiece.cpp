/*
 * Animates a piece between squares. StartMove records the endpoints in pixels and the target
 * square, then sets the global moving flag. Update advances progress each frame with a cubic
 * ease-out, and at 1 Land commits a forward move to the board and clears the flags. A take-back
 * instead moves the piece on the board first and only animates its offset back to zero.
 */
#include "states/CPiece.h"

#include "engine/CImage.h"
#include "engine/Canvas.h"
#include "engine/Sound.h"
#include "states/CBoard.h"
#include "states/GameGlobals.h"
#include "states/GameResources.h"

namespace {

// Share of the glide covered per frame at 60 frames a second: about 50 frames forward,
// 25 back.
constexpr float kForwardStep = 0.02f;
constexpr float kBackwardStep = 0.04f;

}  // namespace

CVector2 SquarePosition(int32_t file, int32_t rank) {
  // File 2, rank 3 gives the board origin plus two square widths and three square heights.
  return g_boardOrigin + CVector2(static_cast<float>(file) * g_squareSize.x,
                                  static_cast<float>(rank) * g_squareSize.y);
}

CPiece::CPiece(int32_t side, int32_t type, int32_t file, int32_t rank)
    : side(side), type(type), file(file), rank(rank) {
  g_board.Place(*this);
}

void CPiece::StartMove(int32_t targetFile, int32_t targetRank, int32_t promotionType) {
  // `from` is taken before StartMoveBack moves the piece on the board, so it is still the starting
  // square.
  from = SquarePosition(file, rank);
  to = SquarePosition(targetFile, targetRank);
  toFile = targetFile;
  toRank = targetRank;
  promotion = promotionType;
  progress = 0.0f;
  moving = true;
  raised = true;
  backwards = false;
  g_pieceMoving = true;
}

void CPiece::StartMoveBack(int32_t targetFile, int32_t targetRank, int32_t promotionType) {
  StartMove(targetFile, targetRank, promotionType);
  backwards = true;
  g_board.MovePieceBack(*this, targetFile, targetRank);
  if (promotionType != 0) {
    type = promotionType;
  }
}

void CPiece::Land() {
  if (!backwards) {
    g_board.MovePiece(*this, toFile, toRank, promotion);
  }
  offset = CVector2();
  moving = false;
  raised = false;
  progress = 0.0f;
  promotion = 0;
  g_pieceMoving = false;
}

void CPiece::FinishMove() {
  // A move that has not yet had an Update is left as it is.
  if (moving && progress > 0.0f) {
    Land();
  }
}

void CPiece::Update() {
  if (!moving) {
    return;
  }
  // g_frameFactor scales the step for the frame rate; a take-back runs twice as fast as a forward
  // glide.
  progress += g_frameFactor * (backwards ? kBackwardStep : kForwardStep);
  const float remaining = 1.0f - progress;
  // At progress 0.5, k is 0.125, so a forward piece has covered 0.875 of the distance.
  const float k = remaining * remaining * remaining;
  // The piece starts at `from` and slows down as it reaches `to`: a take-back has already
  // moved it in the grid, a forward glide has not.
  offset = backwards ? (from - to) * k : (to - from) * (1.0f - k);
  if (progress >= 1.0f) {
    Land();
    // No knock sounds once the game has finished.
    if (!g_gameFinished) {
      PlaySound(kSoundKnock);
    }
  }
}

void CPiece::Draw() const {
  const std::vector<CImage*>& images =
      (side == kBottomSide) == g_playerW ? g_pieceImagesWhite : g_pieceImagesBlack;
  if (type < 0 || static_cast<size_t>(type) >= images.size() || images[type] == nullptr) {
    return;
  }
  const CVector2 at = SquarePosition(file, rank) + offset;
  images[type]->DrawAt(ToWorld(at.x), ToWorld(at.y));
}
