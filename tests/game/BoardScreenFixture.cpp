/*
 * Sets up and drives the board-screen fixture. The constructor points the game at a resource
 * folder, a temporary documents folder and a temporary working folder, records each played effect
 * and resets the scores, times and sound flags. The destructor unwinds this so each screen goes
 * before the surface its textures live on. Touches are given in canvas pixels, turned into the
 * platform's window points with y flipped, and fed to the global touch manager as began, moved and
 * ended events, with a frame between steps so the screen sees each one. Square names are real
 * board names, flipped when player 1 plays Black.
 */
#include "BoardScreenFixture.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "ReplyFrames.h"
#include "engine/CMenuSprite.h"
#include "engine/CTouchManager.h"
#include "engine/ImageCache.h"
#include "platform/Folders.h"
#include "states/CBoard.h"
#include "states/CGS_Game.h"
#include "states/CLogList.h"
#include "states/Frame.h"
#include "states/GameGlobals.h"
#include "states/GameResources.h"
#include "stilb/drivers/GameEngineDriver.h"

namespace {

// Canvas pixels of the board's left and bottom edges; SquareCentre adds half-square offsets to
// these.
constexpr float kBoardLeft = 43.0f;
constexpr float kBoardBottom = 191.0f;

// If getcwd fails this is empty, and the destructor's chdir back then fails its expectation.
std::string CurrentDirectory() {
  char path[PATH_MAX] = {};
  return getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string();
}

}  // namespace

// The old directory is captured in the initialiser, before the chdir below changes it.
BoardScreenTest::BoardScreenTest() : m_previousDirectory(CurrentDirectory()) {
  const char* resources = std::getenv("CHESS_RESOURCES");
  // With CHESS_RESOURCES unset the resource folder is set to the empty string.
  SetResourceFolder(resources != nullptr ? resources : "");
  SetDocumentsFolder(documents.Path());
  // The engines read "Stilb.ini" from the working folder first: a small table keeps every
  // engine start quick.
  workFolder.Write("Stilb.ini", "HashMB=1\n");
  EXPECT_EQ(0, chdir(workFolder.Path().c_str()));
  // The replaced sound function is kept so the destructor can restore it; every effect id lands in
  // effects for Played to count.
  m_previousPlaySound = ReplacePlaySound([this](int effect) { effects.push_back(effect); });
  g_stateManager = m_manager.get();
  g_touchManager.Reset();
  SetNoGamePlayedGlobals();
  g_player1Score = 0;
  g_player2Score = 0;
  g_player1Time = 0.0f;
  g_player2Time = 0.0f;
  g_soundFX = true;
  g_music = true;
}

BoardScreenTest::~BoardScreenTest() {
  // The screens go before the surface whose textures they hold.
  m_manager.reset();
  g_pieces.clear();
  g_board.Reset();
  g_stateManager = nullptr;
  g_touchManager.Reset();
  // Resources are released only if UseDevice got as far as loading them.
  if (m_resourcesLoaded) {
    ReleaseGameResources();
  }
  gl.reset();
  ReplacePlaySound(m_previousPlaySound);
  SetDocumentsFolder("");
  SetResourceFolder("");
  g_moveLog.Clear();
  EXPECT_EQ(0, chdir(m_previousDirectory.c_str()));
}

// Replaces any earlier harness; if the surface is not ready it returns false before fonts and
// piece images are loaded, leaving m_resourcesLoaded false.
bool BoardScreenTest::UseDevice(const char* device) {
  gl = std::make_unique<GLTestHarness>(device);
  if (!gl->Ready()) {
    return false;
  }
  CreateGameFonts();
  LoadPieceImages();
  m_resourcesLoaded = true;
  return true;
}

void BoardScreenTest::StartBoardScreen() {
  m_manager->Switch(new CGS_Game(shell.isiPodAnswer));
  Frame();
}

void BoardScreenTest::WriteBook(const std::string& text) const {
  documents.Write("book.txt", text);
}

void BoardScreenTest::Frame(int count) {
  for (int i = 0; i < count; ++i) {
    gl->RunFrame(DrawFrame);
    // A steady 60 frames a second, whatever the machine's load.
    g_frameFactor = 1.0f;
    g_frameTicks = 1.0f;
  }
}

void BoardScreenTest::FramesUntilReply() {
  EXPECT_TRUE(StepFramesUntilReply([this] { Frame(); })) << "the computer's reply never came";
}

void BoardScreenTest::FramesUntilLanded() {
  // At most 300 frames, five seconds at the steady 60; a piece still gliding after that is left as
  // it is.
  for (int i = 0; i < 300 && g_pieceMoving; ++i) {
    Frame();
  }
}

// The x axis only scales; y is scaled and flipped, so canvasY 0 gives heightPoints and canvasY
// kCanvasHeight gives 0.
PlatformTouch BoardScreenTest::TouchAt(std::uintptr_t identity, float canvasX, float canvasY) {
  const DeviceProfile& device = CurrentDevice();
  const float widthPoints = static_cast<float>(device.widthPoints);
  const float heightPoints = static_cast<float>(device.heightPoints);
  return {identity, canvasX * widthPoints / kCanvasWidth,
          heightPoints - canvasY * heightPoints / kCanvasHeight};
}

void BoardScreenTest::Press(float canvasX, float canvasY) {
  // Each press takes a fresh identity counting up from 1, so a new finger never reuses an earlier
  // one's.
  m_touch = m_nextTouch++;
  g_touchManager.HandleEvent({TouchEventPhase::kBegan, TouchAt(m_touch, canvasX, canvasY)});
}

void BoardScreenTest::MoveTo(float canvasX, float canvasY) {
  g_touchManager.HandleEvent({TouchEventPhase::kMoved, TouchAt(m_touch, canvasX, canvasY)});
}

void BoardScreenTest::Release(float canvasX, float canvasY) {
  g_touchManager.HandleEvent({TouchEventPhase::kEnded, TouchAt(m_touch, canvasX, canvasY)});
}

// World units are scaled to canvas pixels; the frame between press and release lets the screen
// handle the press first.
void BoardScreenTest::TapWorld(float x, float y) {
  const float canvasX = x * kCanvasWidth / kWorldWidth;
  const float canvasY = y * kCanvasHeight / kWorldHeight;
  Press(canvasX, canvasY);
  Frame();
  Release(canvasX, canvasY);
  Frame();
}

void BoardScreenTest::TapButton(const char* folder, float phoneLiftPx) {
  const CMenuSprite sprite(folder, 0);
  const SpriteRect& hit = sprite.GetHitRect();
  // The lift is in canvas pixels and is converted to world units; iPads get none.
  const float lift = g_isIPad ? 0.0f : ToWorld(phoneLiftPx);
  TapWorld(hit.x + hit.w / 2, hit.y + hit.h / 2 + lift);
}

// With g_playerW set, "e2" gives file 4 and rank 1, so canvasX = 43 + 4.5 × g_squareSize.x; with
// player 1 Black the same square is file 3, rank 6.
void BoardScreenTest::SquareCentre(const std::string& square, float& canvasX, float& canvasY) {
  const int realFile = square[0] - 'a';
  const int realRank = square[1] - '1';
  const float file = static_cast<float>(g_playerW ? realFile : 7 - realFile);
  const float rank = static_cast<float>(g_playerW ? realRank : 7 - realRank);
  canvasX = kBoardLeft + (file + 0.5f) * g_squareSize.x;
  const float boardY = kBoardBottom + (rank + 0.5f) * g_squareSize.y;
  if (g_isIPad) {
    canvasY = boardY;
    return;
  }
  // The board screen lifts the board by 64 canvas pixels (139 on a tall phone) and squeezes
  // it to keep its squares square.
  const float lift = g_framebufferHeight > 960 ? 139.0f : 64.0f;
  canvasY = lift + boardY * SurfaceHeightFactor();
}

// Stopping at the midpoint makes the piece travel across the board instead of jumping to its
// target in one event.
void BoardScreenTest::DragWithoutDropping(const std::string& from, const std::string& to) {
  float x = 0;
  float y = 0;
  SquareCentre(from, x, y);
  Press(x, y);
  Frame();
  float toX = 0;
  float toY = 0;
  SquareCentre(to, toX, toY);
  MoveTo((x + toX) / 2, (y + toY) / 2);
  Frame();
  MoveTo(toX, toY);
  Frame();
}

void BoardScreenTest::Drag(const std::string& from, const std::string& to) {
  DragWithoutDropping(from, to);
  float x = 0;
  float y = 0;
  SquareCentre(to, x, y);
  Release(x, y);
  Frame();
}

void BoardScreenTest::DragMoves(const std::vector<std::string>& moves) {
  for (const std::string& move : moves) {
    // Only the first four characters are used, so a promotion letter in a fifth is ignored.
    Drag(move.substr(0, 2), move.substr(2, 2));
  }
}

void BoardScreenTest::TapUndo() {
  TapBoardButton("data/Menu/Game/Undo");
  // At most 600 frames, ten seconds, until both the take-back and any glide it set off are over.
  for (int i = 0; i < 600 && (g_board.undoPending || g_pieceMoving); ++i) {
    Frame();
  }
}

CState* BoardScreenTest::Top() const {
  const std::vector<CState*>& stack = m_manager->Stack();
  return stack.empty() ? nullptr : stack.back();
}

int BoardScreenTest::Played(int effect) const {
  return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
}

// Undoes the same flip as SquareCentre, since g_board.PieceAt takes displayed coordinates.
CPiece* BoardScreenTest::PieceOn(const std::string& square) {
  const int realFile = square[0] - 'a';
  const int realRank = square[1] - '1';
  return g_board.PieceAt(g_playerW ? realFile : 7 - realFile, g_playerW ? realRank : 7 - realRank);
}

std::string BoardScreenTest::BoardPicture() {
  // Indexed by piece->type, so types 0 to 5 read p, k, q, r, n, b; any other type is drawn as '.'.
  constexpr char kLetters[] = "pkqrnb";
  std::string picture;
  for (char rank = '8'; rank >= '1'; --rank) {
    for (char file = 'a'; file <= 'h'; ++file) {
      const CPiece* const piece = PieceOn({file, rank});
      if (piece == nullptr || piece->type < 0 || piece->type > 5) {
        picture += '.';
        continue;
      }
      // A piece is White when "on the bottom side" agrees with g_playerW: with player 1 Black, a
      // top-side piece is White.
      const bool white = (piece->side == CPiece::kBottomSide) == g_playerW;
      const char letter = kLetters[piece->type];
      picture += white ? static_cast<char>(std::toupper(letter)) : letter;
    }
  }
  return picture;
}

std::string BoardScreenTest::EnginePicture() {
  std::string picture;
  for (int square = 0; square < 64; ++square) {
    const int code = g_pos.m_board[square];
    // Codes below PW are written as '.'; the rest go through PIECE_LETTERS in the engine's own
    // square order.
    picture += code >= PW ? PIECE_LETTERS[code] : '.';
  }
  return picture;
}
