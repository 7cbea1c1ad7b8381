/*
 * ScreenFlow runs the real game startup, frames and touch handling inside a test. Its constructor
 * moves into a scratch work folder, sets the resource and documents folders, resets the program
 * globals and records sounds instead of playing them. Start runs the game entry and a first frame,
 * and the destructor shuts the game down and undoes each setup step in reverse. Touches are given
 * in canvas pixels, and each is followed by a frame, so a test can read the result right after.
 */
#include "ScreenFlowFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BoardScreenFixture.h"
#include "ReplyFrames.h"
#include "engine/CTouchManager.h"
#include "engine/Canvas.h"
#include "engine/Music.h"
#include "engine/Sound.h"
#include "platform/DeviceProfile.h"
#include "platform/Folders.h"
#include "states/Config.h"
#include "states/Frame.h"
#include "states/GameGlobals.h"
#include "states/GameStartup.h"
#include "stilb/drivers/EngineWorker.h"

ScreenFlow::ScreenFlow(const char* device) : gl(device), m_scopedShell(shell) {
  // The board screen starts the engine, which reads "Stilb.ini" from the current folder
  // first: a small table keeps each start quick.
  workFolder.Write("Stilb.ini", "HashMB=1\n");
  // The previous folder is kept so the destructor can return to it.
  m_previousDirectory = std::filesystem::current_path().string();
  std::filesystem::current_path(workFolder.Path());
  const char* resources = std::getenv("CHESS_RESOURCES");
  // An unset CHESS_RESOURCES leaves the resource folder empty.
  SetResourceFolder(resources != nullptr ? resources : "");
  SetDocumentsFolder(documents.Path());
  SetFreshProgramGlobals();
  g_gameResult = kNoResult;
  g_touchManager.Reset();
  ReplacePlaySound([this](int effect) { sounds.push_back(effect); });
}

ScreenFlow::~ScreenFlow() {
  if (m_started) {
    ShutdownGame();
  }
  StopMusic();
  g_musicPlayer.reset();
  ReplacePlaySound({});
  g_touchManager.Reset();
  SetDocumentsFolder("");
  SetResourceFolder("");
  std::filesystem::current_path(m_previousDirectory);
}

void ScreenFlow::Start() {
  InitGameEntry();
  m_started = true;
  Frame();
}

// Every frame lasts a sixtieth of a second as the screens see it, however fast it runs.
bool ScreenFlow::Frame() {
  return gl.RunFrame([] {
    g_frameFactor = 1.0f;
    DrawFrame();
  });
}

void ScreenFlow::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    Frame();
  }
}

// Canvas pixels to window points, as the screenshot tool's scripts give them.
void ScreenFlow::Touch(int phase, float x, float y) {
  const DeviceProfile& device = CurrentDevice();
  // Canvas y counts up from the bottom and point y counts down from the top: canvas y 0 lands on
  // the last point row, and kCanvasHeight lands on the first.
  const float pointX = x * static_cast<float>(device.widthPoints) / kCanvasWidth;
  const float pointY =
      (kCanvasHeight - y) * static_cast<float>(device.heightPoints) / kCanvasHeight;
  // Each began touch takes a new identity, so the moves and the end that follow belong to it.
  if (phase == static_cast<int>(TouchEventPhase::kBegan)) {
    ++m_identity;
  }
  g_touchManager.HandleEvent(
      TouchEvent{static_cast<TouchEventPhase>(phase), PlatformTouch{m_identity, pointX, pointY}});
  Frame();
}

void ScreenFlow::Down(float x, float y) {
  Touch(static_cast<int>(TouchEventPhase::kBegan), x, y);
}

void ScreenFlow::Move(float x, float y) {
  Touch(static_cast<int>(TouchEventPhase::kMoved), x, y);
}

void ScreenFlow::Up(float x, float y) {
  Touch(static_cast<int>(TouchEventPhase::kEnded), x, y);
}

void ScreenFlow::Tap(float x, float y) {
  Down(x, y);
  Up(x, y);
}

CVector2 SpriteCentre(const CMenuSprite& sprite) {
  const SpriteRect& rect = sprite.GetHitRect();
  const CVector2& offset = sprite.GetOffset();
  // Hit rects and offsets are in world units; multiplying by canvas width over world width turns
  // them into canvas pixels.
  const float perWorldUnit = kCanvasWidth / kWorldWidth;
  return CVector2((rect.x + offset.x + rect.w / 2) * perWorldUnit,
                  (rect.y + offset.y + rect.h / 2) * perWorldUnit);
}

void ScreenFlow::TapSprite(const CMenuSprite& sprite) {
  Tap(SpriteCentre(sprite));
}

void ScreenFlow::TapFolder(const char* folder) {
  const CMenuSprite sprite(folder, 0);
  TapSprite(sprite);
}

namespace {

// The board fixture's view of squares and pieces, shared rather than written twice.
struct BoardView : BoardScreenTest {
  using BoardScreenTest::BoardPicture;
  using BoardScreenTest::SquareCentre;
};

}  // namespace

void ScreenFlow::Drag(const std::string& from, const std::string& to) {
  CVector2 start;
  CVector2 end;
  BoardView::SquareCentre(from, start.x, start.y);
  BoardView::SquareCentre(to, end.x, end.y);
  Down(start.x, start.y);
  // A midway move lets the screen see the piece dragged before it reaches the end square.
  Move((start.x + end.x) / 2, (start.y + end.y) / 2);
  Move(end.x, end.y);
  Up(end.x, end.y);
}

void ScreenFlow::FramesUntilReply() {
  EXPECT_TRUE(StepFramesUntilReply([this] { Frame(); })) << "the computer's reply never came";
}

void ScreenFlow::FramesUntilLanded() {
  // At most 600 frames, ten seconds of screen time.
  for (int i = 0; i < 600 && g_pieceMoving; ++i) {
    Frame();
  }
}

void ScreenFlow::FramesUntilTheEngineIsIdle() {
  // The wait is bounded at two minutes, and one more frame runs after the engine goes idle or the
  // time runs out.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (g_engineWorker.Busy() && std::chrono::steady_clock::now() < giveUp) {
    Frame();
  }
  Frame();
}

std::string BoardPicture() {
  return BoardView::BoardPicture();
}

std::vector<std::string> ScreenFlow::ShellCalls() const {
  std::vector<std::string> calls;
  for (const std::string& call : shell.calls) {
    // Orientation queries are dropped, so the lists the tests compare hold only the other calls.
    if (call != "interfaceOrientation") {
      calls.push_back(call);
    }
  }
  return calls;
}

std::string ScreenFlow::ConfigText() const {
  std::ifstream file(documents.File(kConfigFileName), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void ScreenFlow::WriteConfig(const std::string& text) const {
  // Replaces the whole config file.
  std::ofstream(documents.File(kConfigFileName), std::ios::binary) << text;
}
