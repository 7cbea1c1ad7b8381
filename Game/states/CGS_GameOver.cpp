#include "states/CGS_GameOver.h"

#include "states/Veil.h"

CGS_GameOver::CGS_GameOver() = default;

void CGS_GameOver::OnEnter() {}

int CGS_GameOver::Update() {
  sprites.Update();
  return 1;
}

void CGS_GameOver::Draw() {
  DrawVeil();
  sprites.Draw();
}
