// The board picture, placed by its layout as the board screen places it: its squares lie
// where the board's touches and pieces expect them, 8 x 85.6 pixels from canvas (43, 191).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GeneratedResources.h"
#include "PngPicture.h"
#include "SpriteLayout.h"

namespace {

constexpr double kGridLeft = 43.0;
constexpr double kGridBottom = 191.0;
constexpr double kSquare = 85.6;

// The board picture as it stands on the canvas, probed at canvas points (y upwards).
class PlacedBoard {
 public:
  PlacedBoard(const GeneratedResources& resources, const std::string& folder) {
    std::string error;
    const auto layout = ReadSpriteLayout(resources.Path(folder), error);
    EXPECT_TRUE(error.empty()) << error;
    if (layout.count("_1.png") == 1) {
      m_placed = layout.at("_1.png");
      EXPECT_TRUE(m_picture.Load(m_placed.file));
    }
  }

  bool Covers(double x, double y) const {
    return x >= m_placed.left && x < m_placed.Right() && y >= m_placed.bottom && y < m_placed.Top();
  }

  float Brightness(double x, double y) const {
    const int column = static_cast<int>(std::floor(x)) - m_placed.left;
    const int row = m_placed.Top() - 1 - static_cast<int>(std::floor(y));
    return m_picture.Brightness(column, row);
  }

 private:
  PlacedPicture m_placed;
  PngPicture m_picture;
};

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
  for (const char* folder : {"data/Menu/Game/DoskaW", "data/Menu/Game/DoskaB"}) {
    const PlacedBoard board(resources, folder);
    // The light and dark squares are told apart by the middle of all square centres.
    double middle = 0.0;
    for (int file = 0; file < 8; ++file) {
      for (int rank = 0; rank < 8; ++rank) {
        const auto centre = ProbesOf(file, rank).front();
        ASSERT_TRUE(board.Covers(centre.first, centre.second)) << folder;
        middle += board.Brightness(centre.first, centre.second) / 64.0;
      }
    }
    for (int file = 0; file < 8; ++file) {
      for (int rank = 0; rank < 8; ++rank) {
        // The corner squares on player 1's left are dark whichever colour player 1 plays.
        const bool dark = (file + rank) % 2 == 0;
        for (const auto& [x, y] : ProbesOf(file, rank)) {
          ASSERT_TRUE(board.Covers(x, y)) << folder;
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
  const PlacedBoard white(resources, "data/Menu/Game/DoskaW");
  const PlacedBoard black(resources, "data/Menu/Game/DoskaB");
  int differing = 0;
  for (int file = 0; file < 8; ++file) {
    for (int rank = 0; rank < 8; ++rank) {
      for (const auto& [x, y] : ProbesOf(file, rank)) {
        EXPECT_FLOAT_EQ(white.Brightness(x, y), black.Brightness(x, y));
      }
    }
  }
  // The frame carries the files and ranks in opposite orders.
  for (double x = kGridLeft; x < kGridLeft + 8 * kSquare; x += 1.0) {
    for (double y = kGridBottom - 22.0; y < kGridBottom - 2.0; y += 1.0) {
      differing += white.Brightness(x, y) != black.Brightness(x, y) ? 1 : 0;
    }
  }
  EXPECT_GT(differing, 100);
}
