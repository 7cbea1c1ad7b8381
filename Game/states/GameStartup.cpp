#include "states/GameStartup.h"

#include "engine/Canvas.h"
#include "engine/ImageCache.h"
#include "states/CStateManager.h"
#include "states/GameResources.h"

void InitGameEntry() {
  InitGLState();
  InitGame();
}

void InitGame() {
  g_stateManager = new CStateManager();
}

void ShutdownGame() {
  delete g_stateManager;
  ReleaseGameResources();
  ReleaseImageCache();
}
