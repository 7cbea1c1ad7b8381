// The button layouts the resource generator writes, read as the image buttons read them:
// every picture lands where its screen needs it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "ExpectedResources.h"
#include "GeneratedResources.h"
#include "SpriteLayout.h"

namespace {

PlacedPicture Placed(const GeneratedResources& resources, const std::string& folder,
                     const char* look = "_1.png") {
  std::string error;
  const std::map<std::string, PlacedPicture> layout =
      ReadSpriteLayout(resources.Path(folder), error);
  const auto found = layout.find(look);
  if (found == layout.end()) {
    ADD_FAILURE() << folder << ": " << (error.empty() ? std::string("no ") + look : error);
    return {};
  }
  return found->second;
}

}  // namespace

TEST(AssetgenLayouts, EveryLayoutParsesAndPlacesItsPicturesOnTheCanvas) {
  GeneratedResources resources(kPictureParts);
  ASSERT_TRUE(resources.Succeeded());
  for (const SpriteFolder& sprite : kSpriteFolders) {
    std::string error;
    const auto layout = ReadSpriteLayout(resources.Path(sprite.folder), error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(layout.size(), sprite.twoLooks ? 2u : 1u) << sprite.folder;
    EXPECT_EQ(layout.count("_1.png"), 1u) << sprite.folder;
    EXPECT_EQ(layout.count("_2.png"), sprite.twoLooks ? 1u : 0u) << sprite.folder;
    for (const auto& [name, picture] : layout) {
      EXPECT_GE(picture.left, 0) << picture.file;
      EXPECT_LE(picture.Right(), 768) << picture.file;
      EXPECT_GE(picture.bottom, 0) << picture.file;
      EXPECT_LE(picture.Top(), 1024) << picture.file;
    }
    // Every picture in the folder is one the layout names.
    for (const auto& entry : std::filesystem::directory_iterator(resources.Path(sprite.folder))) {
      const std::string name = entry.path().filename().string();
      if (name == "_1.png" || name == "_2.png") {
        EXPECT_EQ(layout.count(name), 1u) << entry.path();
      }
    }
  }
}

// The board screen draws its buttons, check marks and scoreboard before the board picture,
// so none of them may lie under it.
TEST(AssetgenLayouts, BoardScreenButtonsLieOutsideTheBoard) {
  GeneratedResources resources({"boards", "board-screen"});
  ASSERT_TRUE(resources.Succeeded());
  for (const char* board : {"data/Menu/Game/DoskaW", "data/Menu/Game/DoskaB"}) {
    const PlacedPicture boardPicture = Placed(resources, board);
    for (const char* folder :
         {"data/Menu/Game/Logo", "data/Menu/Game/Fon2", "data/Menu/Game/CheckW",
          "data/Menu/Game/CheckB", "data/Menu/Game/Undo", "data/Menu/Game/Menu",
          "data/Menu/Game/Log", "data/Menu/Game/Help", "data/Menu/Game/FB"}) {
      EXPECT_FALSE(Overlap(Placed(resources, folder), boardPicture))
          << folder << " under " << board;
    }
  }
}

// The hint markers are laid out on board square (0, 0) and moved by whole squares.
TEST(AssetgenLayouts, HintMarkersCoverTheFirstSquare) {
  GeneratedResources resources({"boards"});
  ASSERT_TRUE(resources.Succeeded());
  for (const char* folder : {"data/Menu/Game/PosStart", "data/Menu/Game/PosEnd"}) {
    const PlacedPicture marker = Placed(resources, folder);
    EXPECT_NEAR(marker.left, 43, 2) << folder;
    EXPECT_NEAR(marker.bottom, 191, 2) << folder;
    EXPECT_NEAR(marker.width, 86, 2) << folder;
    EXPECT_NEAR(marker.height, 86, 2) << folder;
  }
}

// The knob's centre runs from canvas x 211 to 551 on the bar; the fill is stretched from its
// own left edge to 5 pixels past the knob's offset.
TEST(AssetgenLayouts, StrengthSliderPartsLineUp) {
  GeneratedResources resources({"mode-screen"});
  ASSERT_TRUE(resources.Succeeded());
  const PlacedPicture bar = Placed(resources, "data/Menu/SelectMode/Poloska");
  const PlacedPicture fill = Placed(resources, "data/Menu/SelectMode/PoloskaZapolneniya");
  const PlacedPicture knob = Placed(resources, "data/Menu/SelectMode/Pimka");
  EXPECT_LE(bar.left, 211);
  EXPECT_GE(bar.Right(), 551);
  EXPECT_NEAR(knob.left + knob.width / 2.0, 211.0, 1.0);
  const double barMiddle = bar.bottom + bar.height / 2.0;
  EXPECT_NEAR(knob.bottom + knob.height / 2.0, barMiddle, 2.0);
  EXPECT_NEAR(fill.bottom + fill.height / 2.0, barMiddle, 2.0);
  EXPECT_LT(fill.height, bar.height);
  EXPECT_GE(fill.left, bar.left);
  EXPECT_NEAR(fill.left, 206, 1);
}

// The option buttons show their first picture while chosen and the second otherwise, and
// always take touches on the second: both must stand in one place.
TEST(AssetgenLayouts, OptionLooksShareTheirPlace) {
  GeneratedResources resources({"mode-screen"});
  ASSERT_TRUE(resources.Succeeded());
  for (const char* folder : {"data/Menu/SelectMode/Computer", "data/Menu/SelectMode/Player2"}) {
    const PlacedPicture chosen = Placed(resources, folder, "_1.png");
    const PlacedPicture other = Placed(resources, folder, "_2.png");
    EXPECT_NEAR(chosen.left + chosen.width / 2.0, other.left + other.width / 2.0, 3.0) << folder;
    EXPECT_NEAR(chosen.bottom + chosen.height / 2.0, other.bottom + other.height / 2.0, 3.0)
        << folder;
  }
  EXPECT_FALSE(Overlap(Placed(resources, "data/Menu/SelectMode/Computer", "_2.png"),
                       Placed(resources, "data/Menu/SelectMode/Player2", "_2.png")));
}

// Both pawns are laid out in player 1's place; the screen moves the other one 386 pixels to
// the right, where it must still be on the screen.
TEST(AssetgenLayouts, SidePawnsShareTheirPlace) {
  GeneratedResources resources({"mode-screen"});
  ASSERT_TRUE(resources.Succeeded());
  const PlacedPicture white = Placed(resources, "data/Menu/SelectMode/PeshkaW");
  const PlacedPicture black = Placed(resources, "data/Menu/SelectMode/PeshkaB");
  EXPECT_NEAR(white.left + white.width / 2.0, black.left + black.width / 2.0, 2.0);
  EXPECT_NEAR(white.bottom, black.bottom, 2.0);
  EXPECT_LE(white.Right() + 386, 768);
  EXPECT_LE(black.Right() + 386, 768);
}

// The parameters screen draws its row strip raised by 998 - 25 k for row k.
TEST(AssetgenLayouts, ParameterRowFitsOneRow) {
  GeneratedResources resources({"parameters"});
  ASSERT_TRUE(resources.Succeeded());
  const PlacedPicture row = Placed(resources, "data/Menu/Param/Pole");
  EXPECT_GE(row.bottom, 0);
  EXPECT_LE(row.Top(), 25);
  EXPECT_LE(row.left, 75);
  EXPECT_GE(row.Right(), 600);
}
