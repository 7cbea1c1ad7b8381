#include "states/CGS_NewGame.h"

#include "states/Veil.h"

CGS_NewGame::CGS_NewGame() = default;

void CGS_NewGame::OnEnter() {}

int CGS_NewGame::Update() {
  sprites.Update();
  return 1;
}

void CGS_NewGame::Draw() {
  DrawVeil();
  sprites.Draw();
}
