#include "states/CGS_MainMenu.h"

CGS_MainMenu::CGS_MainMenu() : infoPanel(CVector2(99, 83)), linksPanel(CVector2(674, 72)) {}

CGS_MainMenu::~CGS_MainMenu() = default;

void CGS_MainMenu::OnEnter() {}

int CGS_MainMenu::Update() { return 1; }

void CGS_MainMenu::Draw() {}

void CGS_MainMenu::OnPlayPressed(void*) {}
void CGS_MainMenu::OnSoundToggled(void*, bool) {}
void CGS_MainMenu::OnFacebookPagePressed(void*) {}
void CGS_MainMenu::OnTwitterPagePressed(void*) {}
void CGS_MainMenu::OnAppsPagePressed(void*) {}
void CGS_MainMenu::OnPanelMoved(void*, int) {}
