/*
 * Offers four promotion pieces in the colour of the promoting side and finishes the board's held
 * move with the first one touched. The constructor builds a white and a black set of the four
 * buttons. One set is enabled when g_promotionSide is set and the other when it is not, so only
 * the matching set takes part. Each touch closes the overlay after releasing the board's
 * selection, whether or not a piece was chosen.
 */
#include "states/CGS_SelectPiece.h"

#include "engine/Sound.h"
#include "states/CBoard.h"
#include "states/CStateManager.h"
#include "states/GameGlobals.h"
#include "states/GameResources.h"
#include "states/Veil.h"

namespace {

enum : int32_t { kQueenButton = 23, kRookButton = 24, kKnightButton = 25, kBishopButton = 26 };

// One piece button: the picture's place and the pressed look's rectangle, canvas pixels.
struct PieceButton {
  int32_t type;
  int32_t id;
  float x;
  float y;
  float pressedX;
  float pressedY;
};
constexpr float kPressedSize = 154.0f;
// Pictures stand 98 pixels apart in one row; each pressed rectangle starts 14 pixels left of and
// 13 below its picture and is 154 pixels square.
constexpr PieceButton kPieceButtons[] = {
    {CPiece::kQueen, kQueenButton, 177.0f, 483.0f, 163.0f, 470.0f},
    {CPiece::kRook, kRookButton, 275.0f, 483.0f, 261.0f, 470.0f},
    {CPiece::kKnight, kKnightButton, 373.0f, 483.0f, 359.0f, 470.0f},
    {CPiece::kBishop, kBishopButton, 471.0f, 483.0f, 457.0f, 470.0f},
};

// Returns 0 for any id that is not a piece button, and Update reads 0 as no promotion.
int32_t PromotionType(int32_t id) {
  for (const PieceButton& button : kPieceButtons) {
    if (button.id == id) {
      return button.type;
    }
  }
  return 0;
}

}  // namespace

CGS_SelectPiece::CGS_SelectPiece() {
  sprites.Add("data/Menu/SelectPiece/Title", CMenuSprite::kNoId);
  sprites.Add("data/Menu/SelectPiece/FonW", CMenuSprite::kNoId).EnableWhen(&g_promotionSide);
  sprites.Add("data/Menu/SelectPiece/FonB", CMenuSprite::kNoId).EnableUnless(&g_promotionSide);
  for (const bool white : {true, false}) {
    const std::vector<CImage*>& images = white ? g_pieceImagesWhite : g_pieceImagesBlack;
    for (const PieceButton& button : kPieceButtons) {
      auto sprite = std::make_unique<CMenuSprite>();
      // A piece type beyond the loaded image list leaves the sprite without an image instead of
      // indexing past the end.
      sprite->SetImage(static_cast<size_t>(button.type) < images.size() ? images[button.type]
                                                                        : nullptr);
      sprite->SetPositionPx(button.x, button.y);
      sprite->SetSelectedRect(button.pressedX, button.pressedY, kPressedSize, kPressedSize);
      sprite->SetId(button.id);
      if (white) {
        sprite->EnableWhen(&g_promotionSide);
      } else {
        sprite->EnableUnless(&g_promotionSide);
      }
      sprites.Add(std::move(sprite));
    }
  }
  sprites.CorrectHeights();
}

void CGS_SelectPiece::OnEnter() {
  PlaySound(kSoundSelect);
}

int CGS_SelectPiece::Update() {
  const std::vector<int32_t>& clicked = sprites.Update();
  // The overlay stays up until something is touched.
  if (clicked.empty()) {
    return 1;
  }
  // Only the first reported id is used; any id that is not a piece still closes the overlay,
  // without making a move.
  const int32_t promotionType = PromotionType(clicked.front());
  if (promotionType != 0) {
    g_board.MakeHumanMove(promotionType);
  }
  g_board.ReleaseSelection();
  g_stateManager->Remove(this);
  return 1;
}

void CGS_SelectPiece::Draw() {
  DrawVeil();
  sprites.Draw();
}
