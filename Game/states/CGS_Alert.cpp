#include "states/CGS_Alert.h"

#include "states/Veil.h"

CGS_Alert::CGS_Alert() = default;

void CGS_Alert::OnEnter() {}

int CGS_Alert::Update() {
  sprites.Update();
  return 1;
}

void CGS_Alert::Draw() {
  DrawVeil();
  sprites.Draw();
}
