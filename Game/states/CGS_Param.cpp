#include "states/CGS_Param.h"

CGS_Param::CGS_Param() = default;

void CGS_Param::OnEnter() {}

int CGS_Param::Update() { return 1; }

void CGS_Param::Draw() {}
