#include "states/CGS_LogGame.h"

CGS_LogGame::CGS_LogGame() = default;

void CGS_LogGame::OnEnter() {}

int CGS_LogGame::Update() { return 1; }

void CGS_LogGame::Draw() {}
