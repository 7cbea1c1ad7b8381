#pragma once

#include "engine/CEButton.h"
#include "engine/CECheckList.h"
#include "engine/SpriteList.h"
#include "states/CState.h"

// The first screen: Play, the information panel with the sound switch and the links panel
// with the three page buttons. While it is up the news button shows and the banner is
// hidden; when it goes, the news button hides and a banner appears at the top. Main thread.
class CGS_MainMenu : public CState {
 public:
  CGS_MainMenu();
  ~CGS_MainMenu() override;

  void OnEnter() override;
  int Update() override;
  void Draw() override;

  const CECheckList& InfoPanel() const { return infoPanel; }
  const CECheckList& LinksPanel() const { return linksPanel; }
  const CEButton& PlayButton() const { return playButton; }
  const CECheck& SoundSwitch() const { return *soundSwitch; }

  // The widgets' callbacks, the menu as context.
  static void OnPlayPressed(void* menu);
  static void OnSoundToggled(void* menu, bool checked);
  static void OnFacebookPagePressed(void* menu);
  static void OnTwitterPagePressed(void* menu);
  static void OnAppsPagePressed(void* menu);
  static void OnPanelMoved(void* menu, int open);

 private:
  void BuildInfoPanel();
  void BuildLinksPanel();

  SpriteList sprites;
  CEButton playButton;
  CECheckList infoPanel;
  CECheckList linksPanel;
  CECheck* soundSwitch = nullptr;  // a child of infoPanel, which owns it
};
