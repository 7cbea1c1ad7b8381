// The board picture drawn by the game's own image button, headless: its squares lie where
// the board's touches and pieces expect them, 8 x 85.6 pixels from canvas (43, 191).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "GeneratedResources.h"
#include "HeadlessGame.h"
#include "engine/CMenuSprite.h"

namespace {

constexpr double kGridLeft = 43.0;
constexpr double kGridBottom = 191.0;
constexpr double kSquare = 85.6;

// A frame of the 768 x 1024 canvas, probed at canvas points (y upwards).
class DrawnCanvas {
 public:
  explicit DrawnCanvas(std::vector<uint8_t> pixels) : m_pixels(std::move(pixels)) {}

  float Brightness(double x, double y) const {
    const int column = static_cast<int>(std::floor(x));
    const int row = 1023 - static_cast<int>(std::floor(y));
    const uint8_t* p = &m_pixels[(static_cast<size_t>(row) * 768 + column) * 4];
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
  }

 private:
  std::vector<uint8_t> m_pixels;
};

DrawnCanvas DrawBoard(HeadlessGame& game, const std::string& folder) {
  CMenuSprite board(folder, CMenuSprite::kNoId);
  return DrawnCanvas(game.DrawFrame([&] { board.Draw(); }));
}

// Points well inside a square: its centre, and 3 pixels in from each corner.
std::vector<std::pair<double, double>> ProbesOf(int file, int rank) {
  const double left = kGridLeft + kSquare * file;
  const double bottom = kGridBottom + kSquare * rank;
  const double in = 3.0;
  return {{left + kSquare / 2, bottom + kSquare / 2},
          {left + in, bottom + in},
          {left + kSquare - in, bottom + in},
          {left + in, bottom + kSquare - in},
          {left + kSquare - in, bottom + kSquare - in}};
}

}  // namespace

TEST(AssetgenBoard, SquaresLieWhereTheBoardScreenExpectsThem) {
  GeneratedResources resources({"boards"});
  ASSERT_TRUE(resources.Succeeded());
  HeadlessGame game(resources.Root());
  ASSERT_TRUE(game.Ready());
  for (const char* folder : {"data/Menu/Game/DoskaW", "data/Menu/Game/DoskaB"}) {
    const DrawnCanvas board = DrawBoard(game, folder);
    // Light and dark squares are told apart by the middle of all square centres.
    double middle = 0.0;
    for (int file = 0; file < 8; ++file) {
      for (int rank = 0; rank < 8; ++rank) {
        const auto centre = ProbesOf(file, rank).front();
        middle += board.Brightness(centre.first, centre.second) / 64.0;
      }
    }
    for (int file = 0; file < 8; ++file) {
      for (int rank = 0; rank < 8; ++rank) {
        // The corner square on player 1's left is dark whichever colour player 1 plays.
        const bool dark = (file + rank) % 2 == 0;
        for (const auto& [x, y] : ProbesOf(file, rank)) {
          EXPECT_EQ(board.Brightness(x, y) < middle, dark)
              << folder << ": square (" << file << ", " << rank << ") at canvas (" << x << ", " << y
              << ")";
        }
      }
    }
  }
}

TEST(AssetgenBoard, BoardsForEitherSideDifferOnlyInTheirLabels) {
  GeneratedResources resources({"boards"});
  ASSERT_TRUE(resources.Succeeded());
  HeadlessGame game(resources.Root());
  ASSERT_TRUE(game.Ready());
  const DrawnCanvas white = DrawBoard(game, "data/Menu/Game/DoskaW");
  const DrawnCanvas black = DrawBoard(game, "data/Menu/Game/DoskaB");
  for (int file = 0; file < 8; ++file) {
    for (int rank = 0; rank < 8; ++rank) {
      for (const auto& [x, y] : ProbesOf(file, rank)) {
        EXPECT_FLOAT_EQ(white.Brightness(x, y), black.Brightness(x, y));
      }
    }
  }
  // The frame below the squares carries the files, in opposite orders.
  int differing = 0;
  for (double x = kGridLeft; x < kGridLeft + 8 * kSquare; x += 1.0) {
    for (double y = kGridBottom - 22.0; y < kGridBottom - 2.0; y += 1.0) {
      differing += white.Brightness(x, y) != black.Brightness(x, y) ? 1 : 0;
    }
  }
  EXPECT_GT(differing, 100);
}
