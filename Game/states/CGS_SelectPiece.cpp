#include "states/CGS_SelectPiece.h"

#include "states/Veil.h"

CGS_SelectPiece::CGS_SelectPiece() = default;

void CGS_SelectPiece::OnEnter() {}

int CGS_SelectPiece::Update() {
  sprites.Update();
  return 1;
}

void CGS_SelectPiece::Draw() {
  DrawVeil();
  sprites.Draw();
}
