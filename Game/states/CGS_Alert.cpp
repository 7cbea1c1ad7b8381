/*
 * Asks whether to continue or start over: each frame the ids of the pressed sprites choose the
 * next screen, the mode selection for a new game or a board screen that replays the saved moves.
 */
#include "states/CGS_Alert.h"

#include "platform/ShellBridge.h"
#include "states/CGS_Game.h"
#include "states/CGS_SelectMode.h"
#include "states/CStateManager.h"
#include "states/Veil.h"

namespace {

// The title's kNoId matches neither case, so pressing it does nothing.
enum : int32_t { kNewGame = 27, kContinue = 28 };

}  // namespace

CGS_Alert::CGS_Alert() {
  sprites.Add("data/Menu/Alert/Title", CMenuSprite::kNoId);
  sprites.Add("data/Menu/Alert/NewGame", kNewGame);
  sprites.Add("data/Menu/Alert/Continue", kContinue);
}

void CGS_Alert::OnEnter() {}

int CGS_Alert::Update() {
  for (const int32_t id : sprites.Update()) {
    switch (id) {
      case kNewGame:
        g_stateManager->Switch(new CGS_SelectMode());
        break;
      case kContinue:
        g_stateManager->Switch(new CGS_Game(Shell().isiPod()));
        break;
    }
  }
  return 1;
}

void CGS_Alert::Draw() {
  DrawVeil();
  sprites.Draw();
}
