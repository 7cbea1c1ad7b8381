// bench glide [FRAMES]: the board screen's frame while a piece glides, so that every frame
// differs from the one before: the board of bench board, with a knight gliding from b1 to
// c3 and back without a pause, headless on the tablet. Every frame lasts a sixtieth of a
// second of the game's time.

#include <cstdio>
#include <string>
#include <vector>

#include "BenchCommand.h"
#include "HeadlessGame.h"
#include "states/CBoard.h"
#include "states/GameStartup.h"

namespace {

// The knight's two squares: it sets off for the other one whenever it stands still.
constexpr int kSquares[2][2] = {{1, 0}, {2, 2}};

class KnightShuttle {
 public:
  // False when no piece stands on the square the knight should stand on.
  bool BeforeFrame() {
    if (m_knight != nullptr && m_knight->moving) {
      return true;
    }
    // A glide's target square takes the piece only when it lands.
    m_knight = g_board.PieceAt(kSquares[m_at][0], kSquares[m_at][1]);
    if (m_knight == nullptr) {
      return false;
    }
    m_at = 1 - m_at;
    m_knight->StartMove(kSquares[m_at][0], kSquares[m_at][1], 0);
    return true;
  }

 private:
  CPiece* m_knight = nullptr;
  int m_at = 0;  // the square the knight stands on, or glides to
};

int RunGlideBench(const std::vector<std::string>& args) {
  const int frames = CountArgument(args, 600, "glide", "frames");
  if (frames < 1) {
    return 2;
  }
  HeadlessGame game;
  if (!game.Ready()) {
    return 1;
  }
  game.UseFrameClock();
  EnterTwoPlayerBoard();
  KnightShuttle knight;
  bool gliding = true;
  const auto frame = [&] {
    gliding = knight.BeforeFrame() && gliding;
    game.Frame();
  };
  // Every picture and glyph is loaded by then, and the pieces stand on the board.
  for (int i = 0; i < 120; ++i) {
    frame();
  }
  gliding = true;
  const FrameCost cost = MeasureFrames(frames, frame);
  if (!gliding) {
    std::fprintf(stderr, "bench glide: the knight was not found on its squares\n");
    ShutdownGame();
    return 1;
  }
  std::printf("glide: a knight gliding over the board of a new game, 768 x 1024, %d frames\n",
              frames);
  PrintFrameCost(cost);
  ShutdownGame();
  return 0;
}

const BenchCommand kGlide("glide", "[FRAMES]", RunGlideBench);

}  // namespace
