#include <cmath>
#include <string>
#include <vector>

#include "DesignCanvas.h"
#include "Lettering.h"
#include "Look.h"
#include "ScreenArt.h"
#include "Shapes.h"
#include "SpriteFolder.h"
#include "Wood.h"

namespace assetgen {
namespace {

// Where the board screen expects the squares: 8 x 85.6 pixels from canvas (43, 191).
constexpr float kGridLeft = 43.0f;
constexpr float kGridBottom = 191.0f;
constexpr float kSquare = 85.6f;
constexpr float kGridSize = 8.0f * kSquare;
// The frame around the squares, carrying the coordinates.
constexpr float kFrame = 24.0f;

const WoodKind kMaple{Hex(0xF0D6A8), Hex(0xD4AC72), 0.05f, 0.0f, 0.8f, 0};
const WoodKind kWalnut{Hex(0xA0673A), Hex(0x6A3D1E), 0.06f, 0.0f, 1.0f, 0};
const WoodKind kFrameWood{Hex(0x5E3619), Hex(0x3A1F0C), 0.05f, 0.0f, 1.2f, 77};

// Each square its own piece of wood: its own seed, the grain turned on every other one.
std::vector<Paint> SquareWoods() {
  std::vector<Paint> woods;
  for (int rank = 0; rank < 8; ++rank) {
    for (int file = 0; file < 8; ++file) {
      const bool dark = (file + rank) % 2 == 0;
      WoodKind wood = dark ? kWalnut : kMaple;
      wood.seed = static_cast<uint32_t>(100 + rank * 8 + file);
      wood.grainAngle = (file + rank / 2) % 2 == 0 ? 0.0f : 1.5707963f;
      woods.push_back(WoodGrain(wood));
    }
  }
  return woods;
}

// The squares, each pixel mixed from the squares it overlaps by area, so that the edges at
// fractional positions stay crisp.
void DrawSquares(Canvas& canvas) {
  const std::vector<Paint> woods = SquareWoods();
  const float left = kGridLeft;
  const float top = static_cast<float>(kScreenHeight) - (kGridBottom + kGridSize);
  const int x0 = static_cast<int>(std::floor(left));
  const int x1 = static_cast<int>(std::ceil(left + kGridSize));
  const int y0 = static_cast<int>(std::floor(top));
  const int y1 = static_cast<int>(std::ceil(top + kGridSize));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      // Split the pixel into 4 x 4 samples and count them by the square they fall on; the
      // pixel takes each square's wood by its share.
      int squares[4] = {0, 0, 0, 0};
      float shares[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      int distinct = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const float qx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f;
          const float qy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f;
          const int file = static_cast<int>(std::floor((qx - left) / kSquare));
          const int rankFromTop = static_cast<int>(std::floor((qy - top) / kSquare));
          if (file < 0 || file > 7 || rankFromTop < 0 || rankFromTop > 7) {
            continue;
          }
          const int square = (7 - rankFromTop) * 8 + file;
          int k = 0;
          while (k < distinct && squares[k] != square) {
            ++k;
          }
          if (k == distinct) {
            squares[distinct++] = square;
          }
          shares[k] += 1.0f / 16.0f;
        }
      }
      Color mixed{};
      float covered = 0.0f;
      for (int k = 0; k < distinct; ++k) {
        const Color c = woods[static_cast<size_t>(squares[k])](px, py);
        mixed = Color{mixed.r + c.r * shares[k], mixed.g + c.g * shares[k],
                      mixed.b + c.b * shares[k], 1.0f};
        covered += shares[k];
      }
      if (covered > 0.0f) {
        canvas.Blend(x, y, Color{mixed.r / covered, mixed.g / covered, mixed.b / covered, 1.0f},
                     covered);
      }
    }
  }
}

// The frame with the files along the bottom and the ranks up the left side, in the order in
// which player 1 sees them.
void DrawFrame(Canvas& canvas, Typesetter& typesetter, bool whiteBelow) {
  const RectF grid =
      ScreenSpan(kGridLeft, kGridBottom, kGridLeft + kGridSize, kGridBottom + kGridSize);
  const RectF outer{std::floor(grid.x - kFrame), std::floor(grid.y - kFrame),
                    std::ceil(grid.w + 2 * kFrame), std::ceil(grid.h + 2 * kFrame)};
  DrawShadow(canvas, outer, 10.0f, 3, 4.0f, 0.7f);
  FillRoundedRect(canvas, outer, 10.0f, Solid(Hex(0x1E0F05)));
  const RectF wood{outer.x + 2.0f, outer.y + 2.0f, outer.w - 4.0f, outer.h - 4.0f};
  FillRoundedRect(canvas, wood, 8.0f, WoodGrain(kFrameWood));
  StrokeRoundedRect(canvas, RectF{wood.x + 1.5f, wood.y + 1.5f, wood.w - 3.0f, wood.h - 3.0f}, 7.0f,
                    1.0f, Solid(Hex(0xC89A62, 0.5f)));
  StrokeRoundedRect(canvas, RectF{grid.x - 2.0f, grid.y - 2.0f, grid.w + 4.0f, grid.h + 4.0f}, 1.0f,
                    2.0f, VerticalGradient(grid.y, kGold, grid.Bottom(), kDeepGold));

  TextStyle style;
  style.typeface = Typeface::Serif;
  style.size = 17.0f;
  style.fill = Hex(0xF1DDB5);
  style.embolden = 0.3f;
  for (int i = 0; i < 8; ++i) {
    const int file = whiteBelow ? i : 7 - i;
    const int rank = whiteBelow ? i : 7 - i;
    const float along = kSquare * (static_cast<float>(i) + 0.5f);
    const std::string fileLetter(1, static_cast<char>('a' + file));
    const std::string rankDigit(1, static_cast<char>('1' + rank));
    // Letters are centred on their capitals: lower-case letters sit a little low, so lift them.
    DrawTextCentred(canvas, typesetter, style, fileLetter,
                    PointF{grid.x + along, grid.Bottom() + kFrame * 0.5f - 2.0f});
    DrawTextCentred(canvas, typesetter, style, rankDigit,
                    PointF{grid.x - kFrame * 0.5f, grid.Bottom() - along});
  }
}

void WriteBoard(const ArtContext& context, Typesetter& typesetter, const std::string& folder,
                bool whiteBelow) {
  Canvas board = NewScreenLayer();
  DrawFrame(board, typesetter, whiteBelow);
  DrawSquares(board);
  WriteSprite(context.out, folder, board);
}

// A hint marker on board square (0, 0); the board screen moves it to the square it marks.
void WriteMarker(const ArtContext& context, const std::string& folder, Color colour) {
  Canvas marker = NewScreenLayer();
  const RectF square = ScreenSpan(kGridLeft, kGridBottom, kGridLeft + 86.0f, kGridBottom + 86.0f);
  FillRoundedRect(marker, square, 8.0f, Solid(WithAlpha(colour, 0.22f)));
  StrokeRoundedRect(marker,
                    RectF{square.x + 4.0f, square.y + 4.0f, square.w - 8.0f, square.h - 8.0f}, 6.0f,
                    6.0f, Solid(WithAlpha(colour, 0.95f)));
  StrokeRoundedRect(marker,
                    RectF{square.x + 1.0f, square.y + 1.0f, square.w - 2.0f, square.h - 2.0f}, 8.0f,
                    1.5f, Solid(Hex(0x000000, 0.5f)));
  WriteSprite(context.out, folder, marker);
}

}  // namespace

void WriteBoardArt(const ArtContext& context) {
  Typesetter typesetter(context.fontDir);
  WriteBoard(context, typesetter, "data/Menu/Game/DoskaW", true);
  WriteBoard(context, typesetter, "data/Menu/Game/DoskaB", false);
  WriteMarker(context, "data/Menu/Game/PosStart", Hex(0x59E06A));
  WriteMarker(context, "data/Menu/Game/PosEnd", Hex(0xFFC23A));
}

}  // namespace assetgen
