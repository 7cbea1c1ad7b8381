#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../presentation/GLTestHarness.h"
#include "GameGlobalsSnapshot.h"
#include "engine/Sound.h"
#include "platform/RecordingShellBridge.h"
#include "platform/TouchEvent.h"
#include "platform/TemporaryFolder.h"
#include "states/CStateManager.h"

class CPiece;
class CState;

// BoardScreenTest::BoardPicture of a new game.
inline constexpr char kStartPicture[] =
    "rnbqkbnr"
    "pppppppp"
    "........"
    "........"
    "........"
    "........"
    "PPPPPPPP"
    "RNBQKBNR";

// Games in which White castles with check, short and long: the castling rook gives check
// along the file its king's pawn or queen's pawn has left.
inline const std::vector<std::string> kShortCastlingWithCheck = {
    "f2f4", "e7e5", "f4e5", "d7d6", "e5d6", "f8d6", "g1h3",
    "e8e7", "e2e3", "e7f6", "f1e2", "a7a6", "e1g1"};
inline const std::vector<std::string> kLongCastlingWithCheck = {
    "d2d4", "e7e5", "d4e5", "d7d6", "e5d6", "d8d6", "d1d6",
    "f8d6", "b1c3", "d6e7", "c1f4", "e8d8", "e1c1"};

// The board screen played as a person plays it: the game's resources, a documents folder and
// a working folder of the test's own (a small engine table, optionally a book), effects and
// shell calls recorded, touches injected into the touch manager and frames stepped by the
// game's frame function at a steady 60 frames a second. Squares are named as on the real
// board ("e2" is White's king's pawn), whichever colour player 1 has.
class BoardScreenTest : public testing::Test {
 protected:
  BoardScreenTest();
  ~BoardScreenTest() override;

  // Makes the GL surface of that device and loads what every screen draws with.
  [[nodiscard]] bool UseDevice(const char* device);
  // Switches to a new board screen (replaying g_undoList) and runs one frame.
  void StartBoardScreen();
  void WriteBook(const std::string& text) const;

  void Frame(int count = 1);
  // The frames until no piece glides any longer (at most a few seconds' worth).
  void FramesUntilLanded();
  // The frames until the computer's reply has landed (StepFramesUntilReply).
  void FramesUntilReply();

  // Touches at canvas pixels, as the player's finger reaches them.
  void Press(float canvasX, float canvasY);
  void MoveTo(float canvasX, float canvasY);
  void Release(float canvasX, float canvasY);
  // The touch of `identity` at canvas pixels, in window points as the platform reports it.
  static PlatformTouch TouchAt(std::uintptr_t identity, float canvasX, float canvasY);
  // The finger that MoveTo and Release act on: the newest press's, unless another is chosen.
  std::uintptr_t Finger() const { return m_touch; }
  void UseFinger(std::uintptr_t finger) { m_touch = finger; }
  // A press and release at a point in world units (a button's centre), a frame each.
  void TapWorld(float x, float y);
  // Taps the button laid out from that folder, lifted by liftPx canvas pixels on phones.
  void TapButton(const char* folder, float phoneLiftPx = 0.0f);
  void TapBoardButton(const char* folder) { TapButton(folder, 15.0f); }

  // The canvas point at the centre of a board square as the board screen draws it.
  static void SquareCentre(const std::string& square, float& canvasX, float& canvasY);
  // Picks up the piece on `from` and carries it over `to`, still held, a frame each step.
  void DragWithoutDropping(const std::string& from, const std::string& to);
  // The same, then drops it there.
  void Drag(const std::string& from, const std::string& to);

  // Plays moves given as "e2e4" (real squares) by dragging each piece.
  void DragMoves(const std::vector<std::string>& moves);
  // Taps the take-back button and runs the frames until every take-back it started is over.
  void TapUndo();

  CState* Top() const;
  template <class Screen>
  bool TopIs() const {
    return dynamic_cast<Screen*>(Top()) != nullptr;
  }
  // Counts effect in the recorded sounds.
  int Played(int effect) const;

  // The piece on a real square ("e1"), whichever colour player 1 has; null for none.
  static CPiece* PieceOn(const std::string& square);
  // The board as a text of 64 characters, rank 8 down to rank 1 of the real board, files a to
  // h: "PNBRQK" white, "pnbrqk" black, "." empty.
  static std::string BoardPicture();
  // The same picture of the engine's game copy.
  static std::string EnginePicture();

  TemporaryFolder documents;
  TemporaryFolder workFolder;
  RecordingShellBridge shell;
  std::vector<int> effects;
  std::unique_ptr<GLTestHarness> gl;

 private:
  GameGlobalsSnapshot m_globals;
  ScopedShellBridge m_shellScope{shell};
  PlaySoundReplacement m_previousPlaySound;
  std::unique_ptr<CStateManager> m_manager = std::make_unique<CStateManager>();
  std::string m_previousDirectory;
  std::uintptr_t m_nextTouch = 1;
  std::uintptr_t m_touch = 0;
  bool m_resourcesLoaded = false;
};
