// The pictures the resource generator writes: all there, all decoding, cropped, and sized
// for what the screens do with them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ExpectedResources.h"
#include "GeneratedResources.h"
#include "LoadedPicture.h"

namespace {

std::vector<std::string> EveryPicture() {
  std::vector<std::string> pictures = kNamedPictures;
  pictures.insert(pictures.end(), kPiecePictures.begin(), kPiecePictures.end());
  for (const SpriteFolder& sprite : kSpriteFolders) {
    pictures.push_back(std::string(sprite.folder) + "/_1.png");
    if (sprite.twoLooks) {
      pictures.push_back(std::string(sprite.folder) + "/_2.png");
    }
  }
  return pictures;
}

// Rows and columns that hold any visible pixel.
struct Ink {
  int left;
  int top;
  int right;   // exclusive
  int bottom;  // exclusive
};

Ink InkOf(const LoadedPicture& picture) {
  Ink ink{picture.Width(), picture.Height(), 0, 0};
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.Alpha(x, y) > 0) {
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x + 1);
        ink.bottom = std::max(ink.bottom, y + 1);
      }
    }
  }
  return ink;
}

// The sizes of the patches of light, opaque pixels that touch side by side: the faces of a
// white figure between its dark lines.
std::vector<int> LightPatchSizes(const LoadedPicture& picture) {
  const int width = picture.Width();
  const auto isLight = [&](int x, int y) {
    return picture.Alpha(x, y) == 255 && picture.Brightness(x, y) > 180.0f;
  };
  std::vector<bool> seen(static_cast<size_t>(width) * picture.Height(), false);
  std::vector<int> sizes;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < width; ++x) {
      if (seen[y * width + x] || !isLight(x, y)) {
        continue;
      }
      int size = 0;
      std::vector<std::pair<int, int>> pending = {{x, y}};
      seen[y * width + x] = true;
      while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        ++size;
        for (const auto& [nx, ny] : {std::pair{px + 1, py}, std::pair{px - 1, py},
                                     std::pair{px, py + 1}, std::pair{px, py - 1}}) {
          if (nx >= 0 && ny >= 0 && nx < width && ny < picture.Height() && !seen[ny * width + nx] &&
              isLight(nx, ny)) {
            seen[ny * width + nx] = true;
            pending.push_back({nx, ny});
          }
        }
      }
      sizes.push_back(size);
    }
  }
  return sizes;
}

}  // namespace

TEST(AssetgenPictures, EveryPictureExistsDecodesAndIsCroppedToItsContent) {
  GeneratedResources resources(kPictureParts);
  ASSERT_TRUE(resources.Succeeded()) << "exit status " << resources.ExitStatus();
  for (const std::string& relative : EveryPicture()) {
    const LoadedPicture picture(resources.Path(relative));
    ASSERT_TRUE(picture.Loaded()) << relative << " is missing or broken";
    EXPECT_LE(picture.Width(), 768) << relative;
    EXPECT_LE(picture.Height(), 1024) << relative;
    const Ink ink = InkOf(picture);
    const bool isPiece =
        std::find(kPiecePictures.begin(), kPiecePictures.end(), relative) != kPiecePictures.end();
    if (isPiece) {
      continue;  // pieces keep the frame by which the board places them
    }
    // A transparent margin would only cost texture memory.
    EXPECT_EQ(ink.left, 0) << relative;
    EXPECT_EQ(ink.top, 0) << relative;
    EXPECT_EQ(ink.right, picture.Width()) << relative;
    EXPECT_EQ(ink.bottom, picture.Height()) << relative;
  }
}

TEST(AssetgenPictures, NoFileIsNamedLikeTheAlphaMaskOfAnother) {
  GeneratedResources resources;  // every part
  ASSERT_TRUE(resources.Succeeded());
  namespace fs = std::filesystem;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(resources.Root())) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.size() < 2 || name[0] != '_') {
      continue;
    }
    const fs::path masked = entry.path().parent_path() / name.substr(1);
    EXPECT_FALSE(fs::exists(masked)) << entry.path() << " would be taken as the mask of " << masked;
  }
}

// The board draws a piece from 12 pixels left of and below its 85.6-pixel square.
TEST(AssetgenPictures, PiecesStandCentredOnTheirSquare) {
  GeneratedResources resources({"pieces"});
  ASSERT_TRUE(resources.Succeeded());
  for (const std::string& relative : kPiecePictures) {
    const LoadedPicture picture(resources.Path(relative));
    ASSERT_TRUE(picture.Loaded()) << relative;
    ASSERT_EQ(picture.Width(), 110) << relative;
    ASSERT_EQ(picture.Height(), 110) << relative;
    const Ink ink = InkOf(picture);
    // The figure, its rim and its shadow stay on the square (rows 12.4 to 98 from the top).
    EXPECT_GE(ink.left, 12) << relative;
    EXPECT_LE(ink.right, 98) << relative;
    EXPECT_GE(ink.top, 12) << relative;
    EXPECT_LE(ink.bottom, 98) << relative;
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 55.0, 4.0) << relative;
    // Big enough to tell apart at a glance: at least half the square high.
    EXPECT_GE(ink.bottom - ink.top, 43) << relative;
  }
}

// White figures are mostly light with a dark outline, black figures mostly dark with a light
// rim: each reads on light and on dark squares.
TEST(AssetgenPictures, PiecesHaveARimThatReadsOnBothSquareColours) {
  GeneratedResources resources({"pieces"});
  ASSERT_TRUE(resources.Succeeded());
  for (size_t i = 0; i < kPiecePictures.size(); ++i) {
    const LoadedPicture picture(resources.Path(kPiecePictures[i]));
    ASSERT_TRUE(picture.Loaded()) << kPiecePictures[i];
    int opaque = 0;
    int light = 0;
    int dark = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        if (picture.Alpha(x, y) == 255) {
          ++opaque;
          light += picture.Brightness(x, y) > 180.0f ? 1 : 0;
          dark += picture.Brightness(x, y) < 70.0f ? 1 : 0;
        }
      }
    }
    ASSERT_GT(opaque, 0) << kPiecePictures[i];
    const double lightShare = static_cast<double>(light) / opaque;
    const double darkShare = static_cast<double>(dark) / opaque;
    const bool white = i < 6;
    EXPECT_GT(white ? lightShare : darkShare, 0.3) << kPiecePictures[i];
    EXPECT_GT(white ? darkShare : lightShare, 0.05) << kPiecePictures[i] << " has no rim";
  }
}

// On a phone's board a pawn and a bishop are told apart at a glance: a pawn is the lowest
// figure of its colour.
TEST(AssetgenPictures, PawnsStandLowerThanEveryOtherFigure) {
  GeneratedResources resources({"pieces"});
  ASSERT_TRUE(resources.Succeeded());
  const auto height = [&](const std::string& relative) {
    const LoadedPicture picture(resources.Path(relative));
    EXPECT_TRUE(picture.Loaded()) << relative;
    if (!picture.Loaded()) {
      return 0;
    }
    const Ink ink = InkOf(picture);
    return ink.bottom - ink.top;
  };
  for (const size_t firstOfColour : {size_t{0}, size_t{6}}) {
    const std::string& pawn = kPiecePictures[firstOfColour];
    for (size_t other = firstOfColour + 1; other < firstOfColour + 6; ++other) {
      EXPECT_LE(height(pawn) + 4, height(kPiecePictures[other]))
          << pawn << " beside " << kPiecePictures[other];
    }
  }
}

// A speck of ivory ringed by dark lines reads as a hole in the figure at a phone's size: the
// white pawn's head and the white bishop's mitre show whole faces.
TEST(AssetgenPictures, WhitePawnAndBishopShowNoPinholes) {
  GeneratedResources resources({"pieces"});
  ASSERT_TRUE(resources.Succeeded());
  for (const char* relative : {"data/Figurs/pw.png", "data/Figurs/slonw.png"}) {
    const LoadedPicture picture(resources.Path(relative));
    ASSERT_TRUE(picture.Loaded()) << relative;
    const std::vector<int> patches = LightPatchSizes(picture);
    ASSERT_FALSE(patches.empty()) << relative;
    EXPECT_GE(*std::min_element(patches.begin(), patches.end()), 30) << relative;
  }
}

// The menu's fold-out panels show their background from the base line up to its own height;
// their children must stand on it when the panel is open.
TEST(AssetgenPictures, FoldOutBackgroundsCoverTheirChildren) {
  GeneratedResources resources({"main-menu"});
  ASSERT_TRUE(resources.Succeeded());
  struct Panel {
    const char* background;
    int baseLine;
    int highestChild;
    const char* childPicture;
  };
  const Panel panels[] = {
      {"data/Menu/Main/Info/FON.png", 83, 205, "data/Menu/Main/Info/sound.png"},
      {"data/Menu/Main/Strelka/FON.png", 72, 430, "data/Menu/Main/Strelka/free.png"},
  };
  for (const Panel& panel : panels) {
    const LoadedPicture background(resources.Path(panel.background));
    ASSERT_TRUE(background.Loaded()) << panel.background;
    const LoadedPicture child(resources.Path(panel.childPicture));
    ASSERT_TRUE(child.Loaded()) << panel.childPicture;
    EXPECT_GE(panel.baseLine + background.Height(), panel.highestChild + child.Height() / 2)
        << panel.background;
    EXPECT_GE(background.Width(), child.Width()) << panel.background;
  }
}

// Textures are padded to powers of two; the small-screen budget is 25 MiB, trimmed back to
// 20 MiB when passed. Everything one screen draws in a frame must stay within the 20.
TEST(AssetgenPictures, EachScreenFitsTheSmallScreenTextureBudget) {
  GeneratedResources resources(kPictureParts);
  ASSERT_TRUE(resources.Succeeded());
  const auto padded = [](int size) {
    int power = 1;
    while (power < size) {
      power *= 2;
    }
    return power;
  };
  const auto mebibytes = [&](const std::vector<std::string>& prefixes) {
    double total = 0.0;
    for (const std::string& relative : EveryPicture()) {
      const bool drawn = std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) {
        return relative.rfind(p, 0) == 0;
      });
      if (drawn) {
        const LoadedPicture picture(resources.Path(relative));
        EXPECT_TRUE(picture.Loaded()) << relative;
        if (picture.Loaded()) {
          total += padded(picture.Width()) * padded(picture.Height()) * 4.0 / 1048576.0;
        }
      }
    }
    return total;
  };
  const std::vector<std::string> board = {"data/Menu/Game/", "data/Figurs/"};
  const std::vector<std::vector<std::string>> screens = {
      {"data/Menu/Main/", "data/Menu/Alert/", "TOLVANE_SIL_iPad.png"},
      {"data/Menu/Main/Fon/", "data/Menu/Main/Logo/", "data/Menu/Main/Play/",
       "data/Menu/SelectMode/"},
      {"data/Menu/Param/", "data/Menu/Main/Play/"},
      board,
  };
  for (const auto& screen : screens) {
    EXPECT_LT(mebibytes(screen), 20.0) << "the screen of " << screen.front();
  }
  for (const char* overlay : {"data/Menu/Pause/", "data/Menu/NewGame/", "data/Menu/GameOver/",
                              "data/Menu/SelectPiece/", "data/Menu/LogGame/"}) {
    std::vector<std::string> screen = board;
    screen.push_back(overlay);
    EXPECT_LT(mebibytes(screen), 20.0) << "the board under " << overlay;
  }
}
