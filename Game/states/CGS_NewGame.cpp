/*
 * Asks whether to start over: Yes clears the saved game and switches the whole stack to a fresh
 * board screen, while No removes only this overlay and leaves the screens beneath as they were.
 */
#include "states/CGS_NewGame.h"

#include "platform/ShellBridge.h"
#include "states/CGS_Game.h"
#include "states/CStateManager.h"
#include "states/Config.h"
#include "states/Veil.h"

namespace {

// Ids reported by sprites.Update for touched buttons; the title is added with kNoId.
enum : int32_t { kYes = 29, kNo = 30 };

}  // namespace

CGS_NewGame::CGS_NewGame() {
  sprites.Add("data/Menu/NewGame/Title", CMenuSprite::kNoId);
  sprites.Add("data/Menu/NewGame/Yes", kYes);
  sprites.Add("data/Menu/NewGame/No", kNo);
}

void CGS_NewGame::OnEnter() {}

int CGS_NewGame::Update() {
  for (const int32_t id : sprites.Update()) {
    switch (id) {
      case kYes:
        ResetSavedGame();
        g_stateManager->Switch(new CGS_Game(Shell().isiPod()));
        break;
      case kNo:
        g_stateManager->Remove(this);
        break;
    }
  }
  return 1;
}

void CGS_NewGame::Draw() {
  DrawVeil();
  sprites.Draw();
}
