#include "states/GameStartup.h"

#include "engine/Canvas.h"
#include "engine/ImageCache.h"
#include "engine/Music.h"
#include "platform/Folders.h"
#include "platform/SafeFiles.h"
#include "states/CGS_MainMenu.h"
#include "states/CStateManager.h"
#include "states/Config.h"
#include "states/GameResources.h"
#include "states/TuningParam.h"

void InitGameEntry() {
  InitGLState();
  InitGame();
  // What saves cut short by a kill left in the documents folder: no save is under way now
  // (each finishes before it returns), and no reader ever takes a temporary file.
  RemoveInterruptedSaves(DocumentsFolder());
  // After the main menu is built, before its first frame: it and every later screen see the
  // saved settings.
  LoadConfig();
  CheckSavedGameReplays();
  CreateMusicPlayer();
  StartMusicIfAllowed();
}

void InitGame() {
  CreateGameFonts();
  BuildTuningLists();
  LoadPieceImages();
  g_stateManager = new CStateManager();
  g_stateManager->Switch(new CGS_MainMenu);
}

void ShutdownGame() {
  delete g_stateManager;
  ReleaseGameResources();
  ReleaseImageCache();
}
