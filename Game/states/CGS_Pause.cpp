#include "states/CGS_Pause.h"

#include "states/Veil.h"

CGS_Pause::CGS_Pause() = default;

void CGS_Pause::OnEnter() {}

int CGS_Pause::Update() {
  sprites.Update();
  return 1;
}

void CGS_Pause::Draw() {
  DrawVeil();
  sprites.Draw();
}
