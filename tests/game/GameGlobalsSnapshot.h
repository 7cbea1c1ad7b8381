#pragma once

#include <vector>

#include "states/CLogList.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"

// Keeps the settings, the game in progress and the saved moves as they were when the object
// was made, and puts them back when it goes, so that each test leaves the globals as it found
// them.
class GameGlobalsSnapshot {
 public:
  ~GameGlobalsSnapshot() {
    g_soundFX = m_soundFX;
    g_music = m_music;
    g_twoPlayer = m_twoPlayer;
    g_playerW = m_playerW;
    g_strength = m_strength;
    g_gameResult = m_gameResult;
    g_gameFinished = m_gameFinished;
    g_checkWhite = m_checkWhite;
    g_checkBlack = m_checkBlack;
    g_player1Score = m_player1Score;
    g_player2Score = m_player2Score;
    g_player1Time = m_player1Time;
    g_player2Time = m_player2Time;
    g_undoList = m_undoList;
  }

 private:
  bool m_soundFX = g_soundFX;
  bool m_music = g_music;
  bool m_twoPlayer = g_twoPlayer;
  bool m_playerW = g_playerW;
  int m_strength = g_strength;
  int m_gameResult = g_gameResult;
  bool m_gameFinished = g_gameFinished;
  bool m_checkWhite = g_checkWhite;
  bool m_checkBlack = g_checkBlack;
  int m_player1Score = g_player1Score;
  int m_player2Score = g_player2Score;
  float m_player1Time = g_player1Time;
  float m_player2Time = g_player2Time;
  std::vector<UndoEntry> m_undoList = g_undoList;
};

// What a fresh start of the program holds before it reads "config.cfg".
inline void SetFreshProgramGlobals() {
  g_soundFX = true;
  g_music = true;
  g_twoPlayer = false;
  g_playerW = true;
  g_strength = 172;
  g_player1Score = 0;
  g_player2Score = 0;
  g_player1Time = 0.0f;
  g_player2Time = 0.0f;
  g_undoList.clear();
}

// No game played yet: the player has white against the computer, with no result, no check and
// no moves kept or logged.
inline void SetNoGamePlayedGlobals() {
  g_twoPlayer = false;
  g_playerW = true;
  g_gameResult = kNoResult;
  g_gameFinished = false;
  g_checkWhite = false;
  g_checkBlack = false;
  g_undoList.clear();
  g_moveLog.Clear();
}
