// The button layouts the resource generator writes, read and placed by the game's own image
// buttons: every picture lands where its screen needs it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ExpectedResources.h"
#include "GeneratedResources.h"
#include "HeadlessGame.h"
#include "engine/CFont.h"
#include "engine/GameFonts.h"
#include "engine/SpriteLayout.h"

TEST(AssetgenLayouts, EveryLayoutParsesAndPlacesItsPicturesOnTheCanvas) {
  GeneratedResources resources(kPictureParts);
  ASSERT_TRUE(resources.Succeeded());
  HeadlessGame game(resources.Root());
  ASSERT_TRUE(game.Ready());
  for (const SpriteFolder& sprite : kSpriteFolders) {
    const std::string folder = sprite.folder;
    // The game's reader complains on the console about a layout it cannot use.
    testing::internal::CaptureStdout();
    const SpriteLayout layout = ReadSpriteLayout(resources.Path(folder + "/shiftCenter.xml"), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << folder;
    EXPECT_EQ(layout.hasSecondImage, sprite.twoLooks) << folder;
    EXPECT_EQ(std::filesystem::exists(resources.Path(folder + "/_2.png")), sprite.twoLooks)
        << folder;

    const SpritePlacement placement = PlaceSprite(folder);
    EXPECT_EQ(placement.twoLooks, sprite.twoLooks) << folder;
    for (const CanvasRect& look : {placement.first, placement.second}) {
      EXPECT_GT(look.width, 0.0f) << folder;
      EXPECT_GE(look.left, -0.01f) << folder;
      EXPECT_LE(look.Right(), 768.01f) << folder;
      EXPECT_GE(look.bottom, -0.01f) << folder;
      EXPECT_LE(look.Top(), 1024.01f) << folder;
    }
  }
}

// The board screen draws its buttons, check marks and scoreboard before the board picture,
// so none of them may lie under it.
TEST(AssetgenLayouts, BoardScreenButtonsLieOutsideTheBoard) {
  GeneratedResources resources({"boards", "board-screen"});
  ASSERT_TRUE(resources.Succeeded());
  HeadlessGame game(resources.Root());
  ASSERT_TRUE(game.Ready());
  for (const char* board : {"data/Menu/Game/DoskaW", "data/Menu/Game/DoskaB"}) {
    const CanvasRect boardPicture = PlaceSprite(board).first;
    for (const char* folder :
         {"data/Menu/Game/Logo", "data/Menu/Game/Fon2", "data/Menu/Game/CheckW",
          "data/Menu/Game/CheckB", "data/Menu/Game/Undo", "data/Menu/Game/Menu",
          "data/Menu/Game/Log", "data/Menu/Game/Help", "data/Menu/Game/FB"}) {
      const SpritePlacement button = PlaceSprite(folder);
      EXPECT_FALSE(Overlap(button.first, boardPicture)) << folder << " under " << board;
      EXPECT_FALSE(Overlap(button.second, boardPicture)) << folder << " under " << board;
    }
  }
}

// The hint markers are laid out on board square (0, 0) and moved by whole squares.
TEST(AssetgenLayouts, HintMarkersCoverTheFirstSquare) {
  GeneratedResources resources({"boards"});
  ASSERT_TRUE(resources.Succeeded());
  HeadlessGame game(resources.Root());
  ASSERT_TRUE(game.Ready());
  for (const char* folder : {"data/Menu/Game/PosStart", "data/Menu/Game/PosEnd"}) {
    const CanvasRect marker = PlaceSprite(folder).first;
    EXPECT_NEAR(marker.left, 43.0f, 2.0f) << folder;
    EXPECT_NEAR(marker.bottom, 191.0f, 2.0f) << folder;
    EXPECT_NEAR(marker.width, 86.0f, 2.0f) << folder;
    EXPECT_NEAR(marker.height, 86.0f, 2.0f) << folder;
  }
}

// The mode screen: the knob's centre runs from canvas x 211 to 551 on the bar, and the fill is
// stretched from its own left edge to 5 pixels past the knob's offset; the option buttons
// show their first look while chosen and their second otherwise, and take touches on the
// second; the pawn of the colour player 1 does not play is moved 386 pixels to the right.
TEST(AssetgenLayouts, ModeScreenPartsLineUp) {
  GeneratedResources resources({"mode-screen"});
  ASSERT_TRUE(resources.Succeeded());
  HeadlessGame game(resources.Root());
  ASSERT_TRUE(game.Ready());
  const CanvasRect bar = PlaceSprite("data/Menu/SelectMode/Poloska").first;
  const CanvasRect fill = PlaceSprite("data/Menu/SelectMode/PoloskaZapolneniya").first;
  const CanvasRect knob = PlaceSprite("data/Menu/SelectMode/Pimka").first;
  EXPECT_LE(bar.left, 211.0f);
  EXPECT_GE(bar.Right(), 551.0f);
  EXPECT_NEAR(knob.left + knob.width / 2, 211.0f, 1.0f);
  const float barMiddle = bar.bottom + bar.height / 2;
  EXPECT_NEAR(knob.bottom + knob.height / 2, barMiddle, 2.0f);
  EXPECT_NEAR(fill.bottom + fill.height / 2, barMiddle, 2.0f);
  EXPECT_LT(fill.height, bar.height);
  EXPECT_NEAR(fill.left, 206.0f, 1.0f);

  const SpritePlacement computer = PlaceSprite("data/Menu/SelectMode/Computer");
  const SpritePlacement player2 = PlaceSprite("data/Menu/SelectMode/Player2");
  for (const SpritePlacement& option : {computer, player2}) {
    EXPECT_NEAR(option.first.left + option.first.width / 2,
                option.second.left + option.second.width / 2, 3.0f);
    EXPECT_NEAR(option.first.bottom + option.first.height / 2,
                option.second.bottom + option.second.height / 2, 3.0f);
  }
  EXPECT_FALSE(Overlap(computer.second, player2.second));

  const CanvasRect white = PlaceSprite("data/Menu/SelectMode/PeshkaW").first;
  const CanvasRect black = PlaceSprite("data/Menu/SelectMode/PeshkaB").first;
  EXPECT_NEAR(white.left + white.width / 2, black.left + black.width / 2, 2.0f);
  EXPECT_NEAR(white.bottom, black.bottom, 2.0f);
  EXPECT_LE(std::max(white.Right(), black.Right()) + 386.0f, 768.0f);
}

// The parameters screen draws its row strip raised by 998 - 25 k for row k, with the row's
// name from x 75 and its value from x 500.
TEST(AssetgenLayouts, ParameterRowFitsOneRow) {
  GeneratedResources resources({"parameters"});
  ASSERT_TRUE(resources.Succeeded());
  HeadlessGame game(resources.Root());
  ASSERT_TRUE(game.Ready());
  const CanvasRect row = PlaceSprite("data/Menu/Param/Pole").first;
  EXPECT_GE(row.bottom, 0.0f);
  EXPECT_LE(row.Top(), 25.0f);
  EXPECT_LE(row.left, 75.0f);
  EXPECT_GE(row.Right(), 600.0f);
}

// The move log writes its lines in its own font from x 200 between y 350 and 710; a long
// line (a capture promoting with check, and its answer) must stay on the note paper.
TEST(AssetgenLayouts, MoveLogLinesStayOnThePaper) {
  GeneratedResources resources({"fonts", "move-log"});
  ASSERT_TRUE(resources.Succeeded());
  HeadlessGame game(resources.Root());
  ASSERT_TRUE(game.Ready());
  const CanvasRect paper = PlaceSprite("data/Menu/LogGame/Notes").first;
  CFont logFont(kFontGabriola30.file, kFontGabriola30.size);
  ASSERT_TRUE(logFont.IsLoaded());
  constexpr float kTextLeft = 200.0f;
  EXPECT_LT(paper.left, kTextLeft);
  EXPECT_LE(kTextLeft + logFont.TextWidth("31. exd8=Q+ Rxd8", CFont::kEncoding8Bit), paper.Right());
  EXPECT_LE(paper.bottom, 350.0f);
  EXPECT_GE(paper.Top(), 710.0f);
}
