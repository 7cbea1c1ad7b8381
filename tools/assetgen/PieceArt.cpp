#include <string>

#include "ChessFigures.h"
#include "ScreenArt.h"
#include "SpriteFolder.h"

namespace assetgen {
namespace {

// The board draws a piece's picture from 12 pixels left of and below its 85.6-pixel square,
// so a 110-pixel picture with the figure in its middle stands on the square.
constexpr int kPiecePicture = 110;
constexpr float kPieceEm = 84.0f;
// The figures' feet, a little above the square's lower edge (rows from the top).
constexpr float kFootRow = 87.0f;

struct PieceFile {
  Figure figure;
  const char* white;
  const char* black;
};

constexpr PieceFile kPieceFiles[] = {
    {Figure::Pawn, "pw.png", "pb.png"},     {Figure::King, "kw.png", "kb.png"},
    {Figure::Queen, "kow.png", "kob.png"},  {Figure::Rook, "lw.png", "lb.png"},
    {Figure::Knight, "low.png", "lob.png"}, {Figure::Bishop, "slonw.png", "slonb.png"},
};

}  // namespace

void WritePieceArt(const ArtContext& context) {
  Typesetter typesetter(context.fontDir);
  for (const PieceFile& file : kPieceFiles) {
    for (Side side : {Side::White, Side::Black}) {
      Canvas picture(kPiecePicture, kPiecePicture);
      DrawFigure(picture, typesetter, file.figure, side, PointF{kPiecePicture * 0.5f, kFootRow},
                 kPieceEm);
      const std::string name = side == Side::White ? file.white : file.black;
      WritePicture(context.out, "data/Figurs/" + name, picture, Cropping::None);
    }
  }
}

}  // namespace assetgen
