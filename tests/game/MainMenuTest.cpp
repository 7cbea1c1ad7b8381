/*
 * Drives the main menu through ScreenFlow by tapping at canvas positions, then checks the screen
 * on top of the state stack, the recorded sounds, the shell calls, the saved config and the game
 * globals. It covers Play with and without a standing game or score, the sound switch from every
 * start, the page buttons, the return to the menu, and the squeezed layout on phone profiles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFlowFixture.h"
#include "engine/Music.h"
#include "engine/Sound.h"
#include "states/CGS_Alert.h"
#include "states/CGS_MainMenu.h"
#include "states/CGS_SelectMode.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"

namespace {

// Canvas pixels on a tablet.
const CVector2 kPlay(387.5f, 343);
const CVector2 kInfoHeader(99, 83);
const CVector2 kSoundSwitch(99, 205);
const CVector2 kLinksHeader(674, 72);
const CVector2 kFacebookPage(674, 209);
const CVector2 kTwitterPage(674, 318);
const CVector2 kAppsPage(674, 430);

class MainMenuTest : public testing::Test {
 protected:
  // Clearing the shell calls and sounds after the start leaves each test with only what its own
  // taps cause.
  void SetUp() override {
    ASSERT_TRUE(flow.Ready());
    flow.Start();
    ASSERT_NE(nullptr, Menu());
    flow.shell.calls.clear();
    flow.sounds.clear();
  }

  CGS_MainMenu* Menu() const { return flow.Top<CGS_MainMenu>(); }

  // Taps the header and lets the panel fold out all the way.
  void OpenPanel(const CECheckList& panel, const CVector2& header) {
    flow.Tap(header);
    // Stops as soon as the panel reaches its open height, or after 120 frames at most, so a panel
    // that never opens fails the asserts below instead of hanging.
    for (int frame = 0; frame < 120 && panel.GetHeight() < panel.GetOpenHeight(); ++frame) {
      flow.Frame();
    }
    ASSERT_TRUE(panel.IsOpen());
    ASSERT_EQ(panel.GetOpenHeight(), panel.GetHeight());
  }

  ScreenFlow flow;
};

TEST_F(MainMenuTest, PlayWithNothingSavedStartsAFreshMatchOnTheModeScreen) {
  flow.Tap(kPlay);
  ASSERT_NE(nullptr, flow.Top<CGS_SelectMode>());
  EXPECT_EQ(1u, flow.StackSize());
  // Switching to the mode screen replaces the menu, so the stack holds one screen, and only the
  // tap's click sounds.
  EXPECT_EQ(std::vector<int>{kSoundClick}, flow.sounds);
  EXPECT_EQ(0, g_player1Score);
  EXPECT_EQ(0, g_player2Score);
  EXPECT_NE(std::string::npos, flow.ConfigText().find("<ConfigPack"));
  // Leaving the menu: the news button goes, a banner comes at the top.
  EXPECT_EQ((std::vector<std::string>{"hideNewsButton", "createBanner 1"}), flow.ShellCalls());
}

struct StandingMatch {
  const char* name;
  bool gameSaved;
  int player1Score;
  int player2Score;
  float clocksAfter;  // both clocks start at 30
};

void PrintTo(const StandingMatch& match, std::ostream* out) {
  *out << match.name;
}

class MainMenuPlayTest : public MainMenuTest, public testing::WithParamInterface<StandingMatch> {};

TEST_P(MainMenuPlayTest, PlayAsksWhetherToContinueWhenAGameOrAScoreStands) {
  const StandingMatch& match = GetParam();
  if (match.gameSaved) {
    g_undoList.push_back(UndoEntry{"e2e4", -1, 0});
  }
  g_player1Score = match.player1Score;
  g_player2Score = match.player2Score;
  // Both clocks at 30 beforehand show whether the tap keeps them (a saved game) or resets them to
  // 0 (only a score).
  g_player1Time = 30;
  g_player2Time = 30;
  flow.Tap(kPlay);
  ASSERT_NE(nullptr, flow.Top<CGS_Alert>());
  EXPECT_EQ(2u, flow.StackSize()) << "the menu stays beneath the question";
  EXPECT_EQ(match.clocksAfter, g_player1Time);
  EXPECT_EQ(match.clocksAfter, g_player2Time);
  EXPECT_EQ(match.player1Score, g_player1Score);
  EXPECT_EQ(std::vector<int>{kSoundClick}, flow.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Matches, MainMenuPlayTest,
    testing::Values(StandingMatch{"SavedGameKeepsItsClocks", true, 0, 0, 30},
                    StandingMatch{"ScoreWithoutGameStartsTheClocksAfresh", false, 1, 0, 0},
                    StandingMatch{"SecondPlayersScore", false, 0, 2, 0},
                    StandingMatch{"SavedGameAndScore", true, 2, 1, 30}),
    [](const testing::TestParamInfo<StandingMatch>& info) { return std::string(info.param.name); });

struct SoundStart {
  bool soundFX;
  bool music;
  bool otherMusicPlaying;
};

void PrintTo(const SoundStart& start, std::ostream* out) {
  *out << "SoundFX " << start.soundFX << ", Music " << start.music << ", other music "
       << start.otherMusicPlaying;
}

class SoundSwitchTest : public testing::TestWithParam<SoundStart> {};

// One switch for both settings: on when the music was off, off when it was on; the game's
// music follows unless the player's own music plays.
TEST_P(SoundSwitchTest, SetsEffectsAndMusicTogetherAndSavesThem) {
  const SoundStart& start = GetParam();
  ScreenFlow flow;
  ASSERT_TRUE(flow.Ready());
  // The config is written before Start so the menu starts from these settings; the other keys stay
  // the same in every case.
  flow.WriteConfig(std::string("<ConfigPack SoundFX=\"") + (start.soundFX ? "1" : "0") +
                   "\" Music=\"" + (start.music ? "1" : "0") +
                   "\" TwoPlayer=\"0\" PlayerW=\"1\" Strength=\"172\" />");
  g_isOtherMusicPlaying = start.otherMusicPlaying;
  flow.Start();
  CGS_MainMenu* menu = flow.Top<CGS_MainMenu>();
  ASSERT_NE(nullptr, menu);
  const bool musicPlayedBefore = g_musicStarted;
  // The game's music starts with the menu only when the music setting is on and no other music is
  // playing.
  EXPECT_EQ(start.music && !start.otherMusicPlaying, musicPlayedBefore);

  flow.Tap(kInfoHeader);
  // Waits at most 120 frames for the info panel to fold out far enough for the switch to be
  // tapped.
  for (int frame = 0; frame < 120 && menu->InfoPanel().GetHeight() < 196; ++frame) {
    flow.Frame();
  }
  EXPECT_EQ(start.music, menu->SoundSwitch().IsChecked()) << "the switch shows the music";
  flow.Tap(kSoundSwitch);
  // The switch follows the music setting alone: from SoundFX on and Music off, a press turns both
  // on; from SoundFX on and Music on, it turns both off.
  const bool soundOn = !start.music;
  EXPECT_EQ(soundOn, menu->SoundSwitch().IsChecked());
  EXPECT_EQ(soundOn, g_soundFX);
  EXPECT_EQ(soundOn, g_music);
  const std::string value = soundOn ? "\"1\"" : "\"0\"";
  EXPECT_NE(std::string::npos, flow.ConfigText().find("SoundFX=" + value)) << flow.ConfigText();
  EXPECT_NE(std::string::npos, flow.ConfigText().find("Music=" + value)) << flow.ConfigText();
  // While other music plays, the game's music keeps the state it had at the start; otherwise it
  // follows the switch.
  EXPECT_EQ(start.otherMusicPlaying ? musicPlayedBefore : soundOn, g_musicStarted);

  // A second press turns both the other way.
  flow.Tap(kSoundSwitch);
  EXPECT_EQ(!soundOn, g_soundFX);
  EXPECT_EQ(!soundOn, g_music);
  EXPECT_EQ(!soundOn, menu->SoundSwitch().IsChecked());
}

INSTANTIATE_TEST_SUITE_P(
    EveryStart, SoundSwitchTest,
    testing::Values(SoundStart{true, true, false}, SoundStart{true, false, false},
                    SoundStart{false, true, false}, SoundStart{false, false, false},
                    SoundStart{true, true, true}, SoundStart{true, false, true},
                    SoundStart{false, true, true}, SoundStart{false, false, true}));

TEST_F(MainMenuTest, EachPageButtonOpensItsAddressThroughTheShell) {
  // Only two pages get addresses, so the third button shows what the shell is asked when a page
  // has none.
  flow.shell.pageAddresses = {{kMakerFacebookPage, "http://127.0.0.1/facebook"},
                              {kMakerTwitterPage, "http://127.0.0.1/twitter"}};
  EXPECT_FALSE(Menu()->LinksPanel().IsOpen());
  OpenPanel(Menu()->LinksPanel(), kLinksHeader);
  EXPECT_EQ(std::vector<int>{kSoundClick}, flow.sounds) << "the panel clicks as it opens";
  flow.Tap(kFacebookPage);
  flow.Tap(kTwitterPage);
  flow.Tap(kAppsPage);
  EXPECT_EQ(
      (std::vector<std::string>{"pageAddress 1", "goWeb http://127.0.0.1/facebook", "pageAddress 2",
                                "goWeb http://127.0.0.1/twitter", "pageAddress 3"}),
      flow.ShellCalls())
      << "a page without an address opens nothing";
  // One click comes from the panel opening and one from each of the three page buttons.
  EXPECT_EQ(4u, flow.sounds.size());
  EXPECT_NE(nullptr, Menu()) << "the menu stays under the browser";
}

TEST_F(MainMenuTest, PageButtonsTakeNoTouchWhileTheirPanelIsClosed) {
  flow.shell.pageAddresses = {{kMakerAppsPage, "http://127.0.0.1/apps"}};
  // The panel starts closed, so the apps button's position takes no touch and the shell hears
  // nothing, even though that page has an address.
  flow.Tap(kAppsPage);
  EXPECT_TRUE(flow.ShellCalls().empty());
}

TEST_F(MainMenuTest, ReturningToTheMenuShowsTheNewsButtonAndHidesTheBannerAgain) {
  flow.Tap(kPlay);
  ASSERT_NE(nullptr, flow.Top<CGS_SelectMode>());
  g_stateManager->Switch(new CGS_MainMenu);
  // The switch takes effect on the next frame.
  flow.Frame();
  ASSERT_NE(nullptr, Menu());
  // Shell calls pile up over the whole test: leaving the menu hides the news button and creates
  // the banner, and returning shows the button and hides the banner; the new menu's panels start
  // closed.
  EXPECT_EQ((std::vector<std::string>{"hideNewsButton", "createBanner 1", "showNewsButton",
                                      "hideBanner 1"}),
            flow.ShellCalls());
  EXPECT_FALSE(Menu()->InfoPanel().IsOpen());
  EXPECT_FALSE(Menu()->LinksPanel().IsOpen());
}

// Phones draw the widgets squeezed to keep their shape; they take touches where they are seen.
TEST(MainMenuOnPhones, WidgetsTakeTouchesWhereTheyAreDrawn) {
  struct Phone {
    const char* device;
    float playY;  // before the squeeze
  };
  for (const Phone& phone : {Phone{"iphone5", 440}, Phone{"iphone", 370}}) {
    SCOPED_TRACE(phone.device);
    ScreenFlow flow(phone.device);
    ASSERT_TRUE(flow.Ready());
    flow.Start();
    // The phone profiles squeeze the surface height by a factor well below one.
    const float squeeze = SurfaceHeightFactor();
    EXPECT_LT(squeeze, 0.9f);
    // Where the button would stand unsqueezed, nothing is drawn to touch.
    flow.Tap(387.5f, phone.playY + 40);
    EXPECT_NE(nullptr, flow.Top<CGS_MainMenu>());
    // The squeezed place is the unsqueezed y times the factor; with a factor of 0.8, for instance,
    // 440 would become 352.
    flow.Tap(387.5f, phone.playY * squeeze);
    EXPECT_NE(nullptr, flow.Top<CGS_SelectMode>());
  }
}

}  // namespace
