#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ConfigTestSupport.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"

// What config.cfg keeps: the settings, and the game in progress with its scores and clocks.
struct SavedState {
  bool soundFX, music, twoPlayer, playerW;
  int strength;
  std::vector<UndoEntry> moves;
  int player1Score, player2Score;
  float player1Time, player2Time;

  bool operator==(const SavedState&) const = default;
};

inline void PrintTo(const SavedState& state, std::ostream* out) {
  *out << "strength " << state.strength << ", " << state.moves.size() << " moves, scores "
       << state.player1Score << ":" << state.player2Score << ", clocks " << state.player1Time
       << " and " << state.player2Time;
}

inline SavedState Globals() {
  return {g_soundFX,  g_music,        g_twoPlayer,    g_playerW,     g_strength,
          g_undoList, g_player1Score, g_player2Score, g_player1Time, g_player2Time};
}

inline void SetGlobals(const SavedState& state) {
  g_soundFX = state.soundFX;
  g_music = state.music;
  g_twoPlayer = state.twoPlayer;
  g_playerW = state.playerW;
  g_strength = state.strength;
  g_undoList = state.moves;
  g_player1Score = state.player1Score;
  g_player2Score = state.player2Score;
  g_player1Time = state.player1Time;
  g_player2Time = state.player2Time;
}

// Two saves of one game, a few moves apart; every setting differs between them too. The
// earlier one has player 1 on black, so its moves are those of the turned board.
inline const std::vector<UndoEntry> kEarlierMoves = {
    {"d7d5", -1, 0}, {"d2d4", -1, 0}, {"b8c6", -1, 0}};
inline const std::vector<UndoEntry> kLaterMoves = {
    {"e2e4", -1, 0}, {"e7e5", -1, 0}, {"g1f3", -1, 0},    {"b8c6", -1, 0},
    {"f1b5", -1, 0}, {"g8f6", -1, 0}, {"e1g1h1f1", -1, 0}};
inline const SavedState kEarlier{.soundFX = false,
                                 .music = true,
                                 .twoPlayer = true,
                                 .playerW = false,
                                 .strength = 90,
                                 .moves = kEarlierMoves,
                                 .player1Score = 3,
                                 .player2Score = 1,
                                 .player1Time = 61.5f,
                                 .player2Time = 47.25f};
inline const SavedState kLater{.soundFX = true,
                               .music = false,
                               .twoPlayer = false,
                               .playerW = true,
                               .strength = 250,
                               .moves = kLaterMoves,
                               .player1Score = 4,
                               .player2Score = 2,
                               .player1Time = 75.0f,
                               .player2Time = 58.5f};

// Config tests that start from two saves of a game, the file and its backup.
class ConfigBackupFixture : public ConfigFileTest {
 protected:
  std::string BackupPath() const { return ConfigPath() + ".bak"; }

  // The game saves kEarlier, then kLater, as it does after moves; returns the two files.
  std::pair<std::string, std::string> SaveTwice() const {
    SetGlobals(kEarlier);
    SaveConfig();
    const std::string earlier = Read(ConfigPath());
    SetGlobals(kLater);
    SaveConfig();
    return {earlier, Read(ConfigPath())};
  }

  // A fresh start of the program reading config.cfg; its console lines in `output`.
  static void Restart(std::string& output) {
    RestartProgram();
    testing::internal::CaptureStdout();
    LoadConfig();
    CheckSavedGameReplays();
    output = testing::internal::GetCapturedStdout();
  }

 public:
  // kLater as a crash between a castling's two saves once left it: the king's move alone.
  static std::string WithHalfCastling(std::string file) {
    return file.replace(file.find("e1g1h1f1"), 8, "e1g1");
  }
};
