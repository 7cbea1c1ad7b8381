#include "states/CGS_Game.h"

CGS_Game::CGS_Game(bool /*isiPod*/) {}

CGS_Game::~CGS_Game() = default;

void CGS_Game::OnEnter() {}

int CGS_Game::Update() {
  sprites.Update();
  return 1;
}

void CGS_Game::Draw() {
  sprites.Draw();
}
