#include "states/CGS_MainMenu.h"

#include <GLES/gl.h>

#include <memory>

#include "engine/CECheck.h"
#include "engine/ImageCache.h"
#include "engine/Music.h"
#include "engine/Paths.h"
#include "engine/Sound.h"
#include "engine/TouchArea.h"
#include "platform/DeviceProfile.h"
#include "platform/ShellBridge.h"
#include "states/CGS_Alert.h"
#include "states/CGS_Game.h"
#include "states/CGS_SelectMode.h"
#include "states/CStateManager.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"

namespace {

// Canvas pixels on the 768 x 1024 design canvas.
const CVector2 kInfoPanelPosition(99, 83);
const CVector2 kLinksPanelPosition(674, 72);
const CVector2 kSoundSwitchPosition(99, 205);
constexpr float kPlayX = 387.5f;

struct PageButton {
  const char* normal;
  const char* pressed;
  CVector2 position;
  void (*callback)(void* menu);
};

CVector2 PlayButtonPosition() {
  const DeviceProfile& device = CurrentDevice();
  if (device.isTablet) {
    return CVector2(kPlayX, 343);
  }
  return CVector2(kPlayX, device.heightPoints == 568 ? 440.0f : 370.0f);
}

// Phones scale the widgets down to keep their shape on a screen taller than 3:4.
float WidgetScaleY() {
  return g_isIPad ? 1.0f : SurfaceHeightFactor();
}

void OpenPage(int page) {
  PlaySound(kSoundClick);
  OpenURL(Shell().pageAddress(page));
}

}  // namespace

CGS_MainMenu::CGS_MainMenu() : infoPanel(kInfoPanelPosition), linksPanel(kLinksPanelPosition) {
  sprites.Add("data/Menu/Main/Fon", CMenuSprite::kNoId);
  sprites.Add("data/Menu/Main/Fon2", CMenuSprite::kNoId);
  sprites.Add("data/Menu/Main/Logo", CMenuSprite::kNoId);
  if (!g_isIPad) {
    sprites.ScaleVertically(1, kPhoneSpriteSqueeze);
  }
}

CGS_MainMenu::~CGS_MainMenu() {
  Shell().hideNewsButton();
  // Every other screen has a banner.
  Shell().createBanner(kBannerTopCenter);
}

void CGS_MainMenu::OnEnter() {
  Shell().showNewsButton();
  // The board is the screen most often opened from here.
  CGS_Game::PrefetchPictures();
  playButton.SetNormalImage(GetImage("data/Menu/Main/Play/Play.png"));
  playButton.SetPressedImage(GetImage("data/Menu/Main/Play/PlayA.png"));
  playButton.SetPosition(PlayButtonPosition());
  playButton.SetCallback({this, &CGS_MainMenu::OnPlayPressed});
  BuildInfoPanel();
  BuildLinksPanel();
  // Both panels stand closed and laid out before the first draw.
  infoPanel.Update(1.0f);
  linksPanel.Update(1.0f);
  Shell().hideBanner(true);
}

void CGS_MainMenu::BuildInfoPanel() {
  infoPanel.SetBackground(GetImage("data/Menu/Main/Info/FON.png"), 0);
  infoPanel.SetCallback({this, &CGS_MainMenu::OnPanelMoved});
  CImage* header = GetImage("data/Menu/Main/Info/CHECK.png");
  CImage* headerPressed = GetImage("data/Menu/Main/Info/CHECK_sel.png");
  auto check = std::make_unique<CECheck>(infoPanel.IsOpen(), header, header, kInfoPanelPosition);
  check->SetPressedImages(headerPressed, headerPressed);
  infoPanel.SetHeader(std::move(check));
  // The switch shows what its press turns off: the music (the effects follow it there).
  auto sound =
      std::make_unique<CECheck>(g_music, GetImage("data/Menu/Main/Info/sound.png"),
                                GetImage("data/Menu/Main/Info/soundA.png"), kSoundSwitchPosition,
                                WidgetCallback<bool>{this, &CGS_MainMenu::OnSoundToggled});
  soundSwitch = sound.get();
  infoPanel.AddChild(std::move(sound), kSoundSwitchPosition);
}

void CGS_MainMenu::BuildLinksPanel() {
  linksPanel.SetBackground(GetImage("data/Menu/Main/Strelka/FON.png"), 0);
  linksPanel.SetCallback({this, &CGS_MainMenu::OnPanelMoved});
  auto check =
      std::make_unique<CECheck>(linksPanel.IsOpen(), GetImage("data/Menu/Main/Strelka/CHECK.png"),
                                GetImage("data/Menu/Main/Strelka/CHECKa.png"), kLinksPanelPosition);
  check->SetPressedImages(GetImage("data/Menu/Main/Strelka/CHECK_SEL_ON.png"),
                          GetImage("data/Menu/Main/Strelka/CHECK_SEL_OFF.png"));
  linksPanel.SetHeader(std::move(check));
  const PageButton pages[] = {
      {"data/Menu/Main/Strelka/fb.png", "data/Menu/Main/Strelka/fbA.png", CVector2(674, 209),
       &CGS_MainMenu::OnFacebookPagePressed},
      {"data/Menu/Main/Strelka/tviter.png", "data/Menu/Main/Strelka/tviterA.png",
       CVector2(674, 318), &CGS_MainMenu::OnTwitterPagePressed},
      {"data/Menu/Main/Strelka/free.png", "data/Menu/Main/Strelka/freeA.png", CVector2(674, 430),
       &CGS_MainMenu::OnAppsPagePressed},
  };
  for (const PageButton& page : pages) {
    linksPanel.AddChild(
        std::make_unique<CEButton>(GetImage(page.normal), GetImage(page.pressed), page.position,
                                   WidgetCallback<>{this, page.callback}),
        page.position);
  }
}

int CGS_MainMenu::Update() {
  sprites.Update();
  const float dt = g_frameFactor / 60;
  // The widgets are drawn under the phones' scale: they take touches where they are seen.
  const ScopedTouchAreaScale touchScale(WidgetScaleY());
  playButton.Update(dt);
  infoPanel.Update(dt);
  linksPanel.Update(dt);
  return 1;
}

void CGS_MainMenu::Draw() {
  sprites.Draw();
  glPushMatrix();
  glScalef(1, WidgetScaleY(), 1);
  playButton.Draw();
  infoPanel.Draw();
  linksPanel.Draw();
  glPopMatrix();
}

void CGS_MainMenu::OnPlayPressed(void* /*menu*/) {
  PlaySound(kSoundClick);
  const bool gameSaved = !g_undoList.empty();
  if (!gameSaved && g_player1Score <= 0 && g_player2Score <= 0) {
    g_stateManager->Switch(new CGS_SelectMode);
    return;
  }
  // A standing score without a game: the next game's clocks start from nothing.
  if (!gameSaved) {
    g_player1Time = 0;
    g_player2Time = 0;
  }
  g_stateManager->Push(new CGS_Alert);
}

// One switch for effects and music: both take the same new state, so that settings saved
// apart (effects off, music on) can never keep the effects silent for good.
void CGS_MainMenu::OnSoundToggled(void* menu, bool /*checked*/) {
  const bool soundOn = !g_music;
  g_music = soundOn;
  g_soundFX = soundOn;
  // The switch shows the sound's new state, whatever state it showed before.
  static_cast<CGS_MainMenu*>(menu)->soundSwitch->SetChecked(soundOn);
  if (!g_isOtherMusicPlaying) {
    if (soundOn) {
      StartMusic();
    } else {
      StopMusic();
    }
  }
  SaveConfig();
}

void CGS_MainMenu::OnFacebookPagePressed(void* /*menu*/) {
  OpenPage(kMakerFacebookPage);
}

void CGS_MainMenu::OnTwitterPagePressed(void* /*menu*/) {
  OpenPage(kMakerTwitterPage);
}

void CGS_MainMenu::OnAppsPagePressed(void* /*menu*/) {
  OpenPage(kMakerAppsPage);
}

void CGS_MainMenu::OnPanelMoved(void* /*menu*/, int /*open*/) {
  PlaySound(kSoundClick);
}
