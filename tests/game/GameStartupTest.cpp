/*
 * Checks how the game starts and shuts down, driven through a ScreenFlow fixture. InitGameEntry
 * only queues the main menu, and the first Frame enters and draws it; that first frame also leaves
 * the shared fonts, tuning defaults and piece images ready. ShutdownGame clears both state-manager
 * globals and releases every image, and a later Start rebuilds the menu. Settings and a saved game
 * in config.cfg are read into globals such as g_soundFX, g_strength and g_undoList before the
 * first frame. Each test builds its own ScreenFlow and asserts Ready() before touching any global.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScreenFlowFixture.h"
#include "engine/CFont.h"
#include "engine/CImage.h"
#include "engine/Music.h"
#include "states/CGS_MainMenu.h"
#include "states/CStateManager.h"
#include "states/Frame.h"
#include "states/GameResources.h"
#include "states/GameStartup.h"
#include "states/TuningParam.h"

namespace {

TEST(GameStartup, FirstFrameEntersAndDrawsTheMainMenu) {
  ScreenFlow flow;
  ASSERT_TRUE(flow.Ready());
  // Opaque black is treated as the cleared canvas; the Play button pixel and the corner pixel must
  // both differ from it.
  const Rgba cleared{0, 0, 0, 255};
  InitGameEntry();
  ASSERT_NE(nullptr, g_stateManager);
  // Both globals must name one and the same manager.
  EXPECT_EQ(g_stateManagerSelf, g_stateManager);
  // The switch to the main menu is only queued: nothing is entered before the first frame.
  EXPECT_TRUE(g_stateManager->Stack().empty());
  EXPECT_TRUE(flow.ShellCalls().empty());

  flow.Frame();
  ASSERT_NE(nullptr, flow.Top<CGS_MainMenu>());
  EXPECT_EQ(1u, flow.StackSize());
  // Entering the menu makes exactly these two shell calls, in this order.
  EXPECT_EQ((std::vector<std::string>{"showNewsButton", "hideBanner 1"}), flow.ShellCalls());
  // The Play button stands in the middle of the canvas, a light button on a dark background.
  const Rgba play = flow.gl.PixelAtWorld(ToWorld(250), ToWorld(343));
  EXPECT_NE(cleared, play);
  // A red channel above 120 shows the pixel is light, not merely different from the cleared
  // colour.
  EXPECT_GT(play.r, 120);
  EXPECT_NE(cleared, flow.gl.PixelAt(1, 1));

  // What every screen shares is ready.
  for (CFont* font : {g_fontTimcyr15, g_fontGabriola30, g_fontTerminator14, g_fontTerminator18}) {
    ASSERT_NE(nullptr, font);
    EXPECT_TRUE(font->IsLoaded());
  }
  EXPECT_EQ(15, g_fontTimcyr15->GetFontSize());
  EXPECT_EQ(30, g_fontGabriola30->GetFontSize());
  EXPECT_EQ(14, g_fontTerminator14->GetFontSize());
  EXPECT_EQ(18, g_fontTerminator18->GetFontSize());
  ASSERT_EQ(21u, g_tuningDefaults.size());
  EXPECT_EQ("LazyEval", g_tuningDefaults.front().name);
  EXPECT_EQ("All", g_tuningDefaults.back().name);
  ASSERT_EQ(6u, g_pieceImagesBlack.size());
  ASSERT_EQ(6u, g_pieceImagesWhite.size());
  // There are six piece types per colour; each image must own a nonzero texture, and the black and
  // white image for a type must be distinct objects.
  for (size_t type = 0; type < 6; ++type) {
    EXPECT_NE(0u, g_pieceImagesBlack[type]->GetTexture()) << type;
    EXPECT_NE(0u, g_pieceImagesWhite[type]->GetTexture()) << type;
    EXPECT_NE(g_pieceImagesBlack[type], g_pieceImagesWhite[type]) << type;
  }
}

TEST(GameStartup, ShutdownEndsTheScreensThenEveryTexture) {
  ScreenFlow flow;
  ASSERT_TRUE(flow.Ready());
  flow.Start();
  // At least one image is loaded, so the zero count after shutdown proves that images were
  // released.
  EXPECT_GT(CImage::LoadedCount(), 0u);
  ShutdownGame();
  EXPECT_EQ(nullptr, g_stateManager);
  EXPECT_EQ(nullptr, g_stateManagerSelf);
  EXPECT_EQ(0u, CImage::LoadedCount());
  EXPECT_EQ(nullptr, g_fontGabriola30);
  // The menu said goodbye to the shell on its way out.
  EXPECT_EQ("createBanner 1", flow.ShellCalls().back());
  // Started again, as the next test's game would be.
  flow.Start();
  EXPECT_NE(nullptr, flow.Top<CGS_MainMenu>());
}

// config is written before Start, and otherMusicPlaying is set before it; the remaining fields are
// the values expected once the menu is up.
struct StartCase {
  const char* name;
  const char* config;  // nullptr: no file
  bool otherMusicPlaying;
  bool soundFX;
  bool music;
  int strength;
  bool musicStarts;
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const StartCase& start, std::ostream* out) {
  *out << start.name;
}

class GameStartupSettings : public testing::TestWithParam<StartCase> {};

TEST_P(GameStartupSettings, ReadTheSavedSettingsAndStartTheMusicOnlyWhenAllowed) {
  const StartCase& start = GetParam();
  ScreenFlow flow;
  ASSERT_TRUE(flow.Ready());
  if (start.config != nullptr) {
    flow.WriteConfig(start.config);
  }
  // This is set before Start because startup decides from it whether the music may start.
  g_isOtherMusicPlaying = start.otherMusicPlaying;
  flow.Start();
  EXPECT_NE(nullptr, flow.Top<CGS_MainMenu>());
  EXPECT_EQ(start.soundFX, g_soundFX);
  EXPECT_EQ(start.music, g_music);
  EXPECT_EQ(start.strength, g_strength);
  // The player exists in every case, even when the music stays silent.
  EXPECT_TRUE(g_musicPlayer != nullptr);
  EXPECT_EQ(start.musicStarts, g_musicStarted);
}

// With no file, the defaults are SoundFX and Music on with strength 172, and the music starts
// unless other music is playing. MusicOff takes strength 90 from the file and keeps the music
// still. A truncated file and a non-XML file both fall back to the same defaults as no file.
INSTANTIATE_TEST_SUITE_P(
    Files, GameStartupSettings,
    testing::Values(StartCase{"NoFile", nullptr, false, true, true, 172, true},
                    StartCase{"OtherMusicPlaying", nullptr, true, true, true, 172, false},
                    StartCase{"MusicOff",
                              "<ConfigPack SoundFX=\"1\" Music=\"0\" TwoPlayer=\"0\" PlayerW=\"1\" "
                              "Strength=\"90\" />",
                              false, true, false, 90, false},
                    StartCase{"Damaged", "<ConfigPack SoundFX=\"0\" Mus", false, true, true, 172,
                              true},
                    StartCase{"NotXml", "\x01\x02 garbage", false, true, true, 172, true}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST(GameStartup, ASavedGameIsReadBeforeTheFirstFrame) {
  ScreenFlow flow;
  ASSERT_TRUE(flow.Ready());
  flow.WriteConfig(
      "<ConfigPack SoundFX=\"1\" Music=\"1\" TwoPlayer=\"1\" PlayerW=\"0\" Strength=\"10\" "
      "Player1Score=\"2\" Player2Score=\"1\" Player1Time=\"12.5\" Player2Time=\"3\">"
      "<undo hod=\"d7d5\" kill=\"-1\" queen=\"0\" /><undo hod=\"d2d4\" kill=\"-1\" queen=\"0\" />"
      "</ConfigPack>");
  flow.Start();
  ASSERT_EQ(2u, g_undoList.size());
  // Index 1 is the second undo element, so the entries are kept in document order.
  EXPECT_EQ("d2d4", g_undoList[1].hod);
  EXPECT_TRUE(g_twoPlayer);
  EXPECT_FALSE(g_playerW);
  EXPECT_EQ(2, g_player1Score);
  EXPECT_FLOAT_EQ(12.5f, g_player1Time);
  EXPECT_NE(nullptr, flow.Top<CGS_MainMenu>());
}

// A save that a crash cut short left its temporary file; the next start removes it, and only
// it, before config.cfg is read.
TEST(GameStartup, WhatASaveCutShortLeftIsRemovedBeforeTheGameIsRead) {
  ScreenFlow flow;
  ASSERT_TRUE(flow.Ready());
  flow.WriteConfig("<ConfigPack SoundFX=\"1\" Music=\"1\" Strength=\"10\" />");
  // The leftover shares the config.cfg. prefix, as does the player's backup; only the first must
  // go.
  const std::string temporary = flow.documents.Write("config.cfg.saving-Ab12Cd", "<ConfigPack");
  const std::string players = flow.documents.Write("config.cfg.backup", "the player's own");
  flow.Start();
  EXPECT_FALSE(std::filesystem::exists(temporary));
  EXPECT_EQ("the player's own", flow.documents.Read("config.cfg.backup"));
  // Strength 10 comes from config.cfg, showing the file was still read after the cleanup.
  EXPECT_EQ(10, g_strength);
}

}  // namespace
