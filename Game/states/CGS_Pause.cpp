/*
 * Pause overlay: Resume removes only this overlay, so the board screen beneath carries on, while
 * Main Menu replaces the whole stack with a new main menu.
 */
#include "states/CGS_Pause.h"

#include "states/CGS_MainMenu.h"
#include "states/CStateManager.h"
#include "states/Veil.h"

namespace {

// Ids reported by sprites.Update for touched buttons; the title is added with kNoId.
enum : int32_t { kMainMenu = 7, kResume = 31 };

}  // namespace

CGS_Pause::CGS_Pause() {
  sprites.Add("data/Menu/Pause/Title", CMenuSprite::kNoId);
  sprites.Add("data/Menu/Pause/MainMenu", kMainMenu);
  sprites.Add("data/Menu/Pause/Resume", kResume);
}

void CGS_Pause::OnEnter() {}

int CGS_Pause::Update() {
  for (const int32_t id : sprites.Update()) {
    switch (id) {
      case kMainMenu:
        // The board screen goes; the game stays saved in config.cfg for Continue.
        g_stateManager->Switch(new CGS_MainMenu());
        break;
      case kResume:
        g_stateManager->Remove(this);
        break;
    }
  }
  return 1;
}

void CGS_Pause::Draw() {
  DrawVeil();
  sprites.Draw();
}
