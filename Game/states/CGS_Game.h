#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/CVector2.h"
#include "engine/SpriteList.h"
#include "states/CState.h"
#include "states/ShellSpinner.h"
#include "states/UndoEntry.h"

// The screen on which the game is played. Creating it starts the computer opponent's engine,
// sets up the board and replays the saved game; each frame it handles its buttons (take back,
// pause menu, move log, hint, invitation), runs the board, advances and removes pieces and
// shows the result once a game has ended; it draws the board, the pieces, the hint markers,
// the check marks, both clocks and both scores. On phones the board is drawn under a
// transform that keeps it square, matching the board's touch mapping. Main thread only; the
// hint and the computer's reply are searched on the engine's thread, which the screen stops
// when it goes. The shell's spinner shows while such a search runs and nothing covers the
// board.
class CGS_Game : public CState {
 public:
  // isiPod: the device is a small one (the engines' default table sizes).
  explicit CGS_Game(bool isiPod);
  // Starts decoding the screen's largest pictures (the background and the board of the side
  // player 1 plays) ahead, so that the frame that opens it only uploads them.
  static void PrefetchPictures();
  // Stops a search still running, its result unused, and counts a result still pending (the
  // game left before its result was shown).
  ~CGS_Game() override;

  void OnEnter() override;
  int Update() override;
  void Draw() override;

 private:
  bool HintAllowed() const;
  void StartHint();
  void StartWantedHint();
  bool HintAnswersTheBoard() const;
  void CollectHint();
  bool HintStillComing() const;
  bool OnTop() const;
  void ShowSpinnerWhileThinking();
  void RemoveInviteButtonWhenDisabled();
  void UpdateHintMarkers();
  void DrawBoard() const;
  void DrawClocksAndScores();
  void DrawSideIcons() const;

  SpriteList sprites;           // background, check marks and buttons
  SpriteList boardSprites;      // the board picture and the start-square marker
  SpriteList endMarkerSprites;  // the target-square marker, drawn above the pieces
  CMenuSprite* startMarker = nullptr;
  CMenuSprite* endMarker = nullptr;
  CVector2 startMarkerBase;
  CVector2 endMarkerBase;
  int32_t hintFromFile = -1;
  int32_t hintFromRank = -1;
  int32_t hintToFile = -1;
  int32_t hintToRank = -1;
  int32_t blinkCounter = 0;
  bool hasInviteButton = false;

  // A hint searches on the engine's thread from StartHint until CollectHint; meanwhile that
  // thread writes m_hintAnswer, and both threads only read m_hintMoves and m_hintPlayerW.
  bool m_hintThinking = false;
  std::vector<UndoEntry> m_hintMoves;  // the game the hint answers
  bool m_hintPlayerW = true;
  std::string m_hintAnswer;  // in the engine's orientation
  // A hint was asked for while one for a position gone by still searched: it starts once that
  // one has ended.
  bool m_hintWanted = false;
  ShellSpinner m_spinner;

  // Settled once for the device: how the board is lifted (world units) and squeezed, and how
  // far the clocks are lifted (canvas pixels).
  float m_boardLift = 0.0f;
  float m_boardScale = 1.0f;
  float m_textLift = 0.0f;
  float m_iconScaleY = 0.75f;
  // The clocks' and scores' texts, rewritten each frame without allocating.
  char m_text[16] = {};
};

// The board screen's invitation button while it is offered; null otherwise.
extern CMenuSprite* g_fbInviteSprite;
// Whether the hint markers are in their shown phase.
extern bool g_hintBlink;

// A clock as the board screen shows it: minutes and seconds, "02:05" at 125.7 seconds.
void WriteClockText(char (&text)[16], float seconds);

// The invitation has been sent: the button is disabled for good and leaves the board screen
// at its next draw.
void DisableFBInviteButton();
