#include "states/CGS_SelectMode.h"

CGS_SelectMode::CGS_SelectMode() = default;

void CGS_SelectMode::OnEnter() {}

int CGS_SelectMode::Update() { return 1; }

void CGS_SelectMode::Draw() {}
